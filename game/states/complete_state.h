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
class CompletePanel;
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

// The won race's screen: the progression moves on to the next level, the finish is reported (with the
// next level's fields, since the progression has already advanced) and the completion panel waits for
// continue. Leaving it builds the next level's copy while the fade covers the screen.
class CompleteState : public AState {
public:
    State Name() const override { return State::Complete; }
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
    Engine::Ref<Ui::Panels::CompletePanel> _completePanel;
    Engine::Ref<Ui::Panels::SharedPanel> _sharedPanel;
    Engine::Ref<Ui::Panels::TransitionFadePanel> _transitionFadePanel;
    Engine::Ref<Gameplay::GameplayController> _gameplayController;
    Engine::Ref<Gameplay::Character::UnitsController> _unitsController;
};

} // namespace States
