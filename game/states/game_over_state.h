#pragma once

#include "engine/core/ref.h"
#include "game/states/a_state.h"

namespace Level {
class LevelsLoader;
class LevelsManager;
} // namespace Level
namespace Services::Analytics {
class LevelsProgressionСompiler;
}
namespace Ui::Panels {
class GameOverPanel;
class SharedPanel;
class TransitionFadePanel;
} // namespace Ui::Panels
namespace Gameplay {
class GameplayController;
}
namespace Gameplay::Character {
class UnitsController;
}

namespace States {

// The lost race's screen: the finish is reported and the game-over panel waits for continue. Leaving it
// builds the same level's copy again while the fade covers the screen (a loss does not advance).
class GameOverState : public AState {
public:
    State Name() const override { return State::GameOver; }
    void Enter(AState* from) override;
    void Exit(AState* to) override;
    // The continue control: fades to the menu. Ignored while a fade runs.
    void ToMenu();

    void OnDisable() override;
    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    Engine::Ref<Level::LevelsManager> _levelsManager;
    Engine::Ref<Level::LevelsLoader> _levelsLoader;
    Services::Analytics::LevelsProgressionСompiler* _levelsProgressionСompiler = nullptr;
    Engine::Ref<Ui::Panels::GameOverPanel> _gameOverPanel;
    Engine::Ref<Ui::Panels::SharedPanel> _sharedPanel;
    Engine::Ref<Ui::Panels::TransitionFadePanel> _transitionFadePanel;
    Engine::Ref<Gameplay::GameplayController> _gameplayController;
    Engine::Ref<Gameplay::Character::UnitsController> _unitsController;
};

} // namespace States
