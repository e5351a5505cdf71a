#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Engine {
class Node;
}

namespace Packages::Cam::Scripts::Transitions {

// Slides a camera sideways along world X, towards a crash and back.
class ToCrashTransition : public Engine::Component {
public:
    float moveDuration = 0.5f;

    // On unscaled time, so slow motion does not slow the slide.
    Engine::Tween MoveSmooth(Engine::Node& camera, float x);
    // Back to X 0 on scaled time.
    Engine::Tween Reset(Engine::Node& camera);

    void Reflect(Engine::FieldVisitor& visitor) override;
};

} // namespace Packages::Cam::Scripts::Transitions
