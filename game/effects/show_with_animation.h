#pragma once

#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace Engine {
class Animator;
}

namespace Gameplay::Feedbacks {

// A one-shot animated object: Show switches it on for one pass of its animator's current state (first
// layer, scaled time), then it switches itself off.
class ShowWithAnimation : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> animator;

    void Reflect(Engine::FieldVisitor& visitor) override;

    // The hide routine starts only when the node is then active in the scene (its parents are on too).
    virtual void Show();
    void Hide();

private:
    Engine::Routine HideAfterAnimation();
};

} // namespace Gameplay::Feedbacks
