#pragma once

#include "engine/core/vector3.h"
#include "game/utilities/finders/overlap_finder.h"

#include <vector>

namespace Utilities::Finders {

// A sphere of the designer's radius around the point.
class SphereOverlapFinder : public OverlapFinder {
public:
    float radius = 0.0f;

    void Reflect(Engine::FieldVisitor& visitor) override;
    void Overlap(const Engine::Vec3& position, std::vector<Engine::Collider*>& colliders) const override;
};

} // namespace Utilities::Finders
