#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "game/ui/a_panel.h"

namespace Engine {
class Animator;
}

namespace Ui::Panels {

// The full-screen fade between a result screen and the menu. Show activates the panel, whose animator
// plays fade-in and fade-out as one state; when half of it has played (the screen is covered) OnFade is
// raised, and after the other half the panel deactivates itself.
//
// A fade runs to its end: Show while one is running does nothing, so a second press of a continue
// control cannot raise OnFade twice.
class TransitionFadePanel : public APanel {
public:
    Engine::Event<> OnFade;
    Engine::Ref<Engine::Animator> animator;

    void Show() override;
    // From Show until the panel has hidden itself.
    bool IsFading() const { return _fading; }

    void OnDisable() override;
    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    Engine::Routine HideWaiter();
    float HalfOfCurrentState() const;

    bool _fading = false;
};

} // namespace Ui::Panels
