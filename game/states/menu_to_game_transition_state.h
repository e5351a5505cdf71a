#pragma once

#include "engine/core/ref.h"
#include "game/states/a_state.h"

namespace Gameplay::Transitions {
class StartGameTransition;
}
namespace Cam::Scripts {
class CamerasSwitcher;
}

namespace States {

// The run-in from the menu to the race: activates the start transition and starts the race when it
// reports Finished. It listens to Finished only while it is the active state.
class MenuToGameTransitionState : public AState {
public:
    // Filled by the composition root like the other dependencies.
    Engine::Ref<Gameplay::Transitions::StartGameTransition> startGameTransition;

    State Name() const override { return State::MenuToGameTransition; }
    void Enter(AState* from) override;
    void Exit(AState* to) override;
    void StartGame();

    void OnDisable() override;
    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    void Unsubscribe();

    Engine::Ref<Cam::Scripts::CamerasSwitcher> _camerasSwitcher;
};

} // namespace States
