#pragma once

#include "engine/core/vector3.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"

namespace Engine {
class Node;
}

namespace Packages::Cam::Scripts::Transitions {

// Carries a camera to a fixed place beside a raft and turns it to a fixed view. The move runs at
// moveSpeed when that gets there within moveDuration, and takes moveDuration otherwise, so a far raft is
// reached as quickly as a near one is reached steadily.
class ToRaftTransition : public Engine::Component {
public:
    float moveDuration = 2.0f;
    float rotateDuration = 1.0f;
    float moveSpeed = 10.0f;
    Engine::Ease moveEase = Engine::Ease::InOutSine;
    // Camera position relative to the raft.
    Engine::Vec3 offset{0.0f, 6.0f, -8.0f};
    // The camera's final world rotation, Euler degrees.
    Engine::Vec3 targetRotation{30.0f, 0.0f, 0.0f};

    // Builds and returns the move and turn. A moveSpeed of 0 would never get there, so the move takes
    // moveDuration. A negative moveSpeed has no meaning as a speed: the camera is put at the end point at
    // once (Duration 0) and only the turn runs, over rotateDuration.
    Engine::Sequence Run(Engine::Node& camera, const Engine::Node& target);
    // Seconds the move of the last Run takes.
    float Duration() const { return _duration; }

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    float _duration = 0.0f;
};

} // namespace Packages::Cam::Scripts::Transitions
