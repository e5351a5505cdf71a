#pragma once

#include "engine/core/vector3.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Engine {
class Node;
}

namespace Gameplay {

// Makes a node hop to a point along a tween arc: one hop of `height` over `duration` seconds. Racers and
// the raft carry one with their designer values.
class Jump : public Engine::Component {
public:
    // Designer-set: seconds of the hop and its height in world units.
    float duration = 0.5f;
    float height = 1.0f;

    void Reflect(Engine::FieldVisitor& visitor) override;

    float Duration() const { return duration; }

    // Starts the hop of jumper's world position to targetPosition (the tween system's default ease, no
    // snapping) and returns the tween, which the caller may chain or kill. No jumper: an empty tween.
    Engine::Tween Execute(Engine::Node* jumper, const Engine::Vec3& targetPosition) const;
};

} // namespace Gameplay
