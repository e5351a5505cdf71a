#pragma once

#include "engine/core/quat.h"
#include "engine/core/vector3.h"

#include <cstdint>
#include <vector>

namespace Engine {

// The shape of one query as it was asked, for drawing what the finders looked at (development tools).
struct RecordedQuery {
    // ViewCone: not a physics query but what a finder did with one (an overlap filtered to a cone around
    // `direction`), recorded by the finder itself.
    enum class Kind : uint8_t { Ray, SphereCast, BoxCast, OverlapSphere, OverlapBox, ViewCone };
    Kind kind = Kind::Ray;
    Vec3 origin;        // ray and cast start, overlap centre
    Vec3 direction;     // as given (casts only)
    float distance = 0; // as given (casts only; may be infinite)
    float radius = 0;   // spheres
    Vec3 halfExtents;   // boxes
    Quat orientation;   // boxes
    uint32_t layerMask = 0;
    float angle = 0; // view cones: the full angle in degrees
};

// Collects the queries asked of a PhysicsWorld while it is attached (PhysicsWorld::SetQueryRecorder).
// Detached, the queries pay one pointer test. The owner clears it when a new frame begins.
class QueryRecorder {
public:
    void Record(const RecordedQuery& query) { _queries.push_back(query); }
    void Clear() { _queries.clear(); }
    const std::vector<RecordedQuery>& Queries() const { return _queries; }

private:
    std::vector<RecordedQuery> _queries;
};

} // namespace Engine
