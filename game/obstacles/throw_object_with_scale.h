#pragma once

#include "engine/core/quat.h"
#include "engine/core/vector3.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "game/utilities/float_range.h"

namespace Pool {
class PoolObject;
}

namespace Gameplay {

// The flight of one thrown object (a log onto the raft): it hops to its spot in one arc while it grows
// from scaleRange.min to scaleRange.max and turns to the spot's rotation, all three over `duration`.
//
//   throwObjectWithScale->Execute(log, spot.Position(), spot.LocalRotation());
//
// The flight is a sequence tied to the item's node, so it ends silently when the node is destroyed.
class ThrowObjectWithScale : public Engine::Component {
public:
    // Seconds of one flight.
    float duration = 0.5f;
    // Eases the arc's way over the ground; scale and rotation keep the tween system's default.
    Engine::Ease ease = Engine::Ease::Linear;
    // Uniform scale at take-off (min) and on landing (max).
    Others::FloatRange scaleRange{0.5f, 1.0f};

    float Duration() const { return duration; }

    // Sets the take-off scale at once and starts the flight; an absent item throws nothing (empty handle).
    Engine::Sequence Execute(Pool::PoolObject* item, const Engine::Vec3& targetPosition,
                             const Engine::Quat& targetRotation);

    void Reflect(Engine::FieldVisitor& visitor) override;

    static constexpr float JumpPower = 2.0f;
};

} // namespace Gameplay
