#pragma once

#include "engine/core/ref.h"
#include "game/states/a_state.h"

namespace Gameplay {
class LeftGroundSequence;
}
namespace Gameplay::Character {
class UnitsController;
}
namespace Level {
class WinLoseChecker;
}
namespace Cam::Scripts {
class CamerasSwitcher;
}

namespace States {

// The race has a winner: the finish camera, the winner's cheer and the others' defeat, and the raft's
// closing scene. When the scene reports Finished the result follows: completion when the player won,
// game over when a rival did.
class ShowWinnerState : public AState {
public:
    State Name() const override { return State::ShowWinner; }
    void Enter(AState* from) override;
    void Exit(AState* to) override;
    // Win or Lose by the checker's verdict.
    void SwitchState();

    void OnDisable() override;
    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    void Unsubscribe();

    Engine::Ref<Gameplay::LeftGroundSequence> _leftGroundSequence;
    Engine::Ref<Gameplay::Character::UnitsController> _unitsController;
    Engine::Ref<Level::WinLoseChecker> _winLoseChecker;
    Engine::Ref<Cam::Scripts::CamerasSwitcher> _camerasSwitcher;
};

} // namespace States
