#pragma once

#include "engine/core/ref.h"
#include "game/states/a_state.h"

namespace Level {
class LevelsManager;
class WinLoseChecker;
} // namespace Level
namespace Services::Analytics {
class LevelsProgressionСompiler;
}
namespace Ui::Panels {
class GamePanel;
class SharedPanel;
} // namespace Ui::Panels
namespace Gameplay {
class GameplayController;
}
namespace Gameplay::Obstacles {
class TransparencyMaker;
}
namespace Gameplay::Character {
class UnitsController;
}

namespace States {

// The race: counts it, reports its start, shows the race panels and lets the racers go; every frame it
// moves the progress bars. The first arrival at the finish (the checker's Won) shows the winner.
//
// When it is disabled (the scene is torn down, whichever state is active) it reports the race as left,
// but only while the progression and the roster it reads are still present.
class GameState : public AState {
public:
    State Name() const override { return State::Game; }
    void Enter(AState* from) override;
    void Exit(AState* to) override;
    void Tick() override;

    void OnDisable() override;
    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    void ShowWinner();

    Engine::Ref<Level::LevelsManager> _levelsManager;
    Services::Analytics::LevelsProgressionСompiler* _levelsProgressionСompiler = nullptr;
    Engine::Ref<Ui::Panels::GamePanel> _gamePanel;
    Engine::Ref<Ui::Panels::SharedPanel> _sharedPanel;
    Engine::Ref<Gameplay::GameplayController> _gameplayController;
    Engine::Ref<Level::WinLoseChecker> _winLoseChecker;
    Engine::Ref<Gameplay::Obstacles::TransparencyMaker> _transparencyMaker;
    Engine::Ref<Gameplay::Character::UnitsController> _unitsController;
};

} // namespace States
