#pragma once

#include "engine/core/vector3.h"
#include "game/utilities/finders/overlap_finder.h"

#include <vector>

namespace Utilities::Finders {

// A box of the designer's half-extents and turn (Euler degrees) centred on the point.
class BoxOverlapFinder : public OverlapFinder {
public:
    Engine::Vec3 halfExtents;
    Engine::Vec3 rotation;

    void Reflect(Engine::FieldVisitor& visitor) override;
    void Overlap(const Engine::Vec3& position, std::vector<Engine::Collider*>& colliders) const override;
};

} // namespace Utilities::Finders
