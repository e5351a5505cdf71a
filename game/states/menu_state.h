#pragma once

#include "engine/core/ref.h"
#include "game/states/a_state.h"

namespace Level {
class LevelsLoader;
}
namespace Ui::Panels {
class MenuPanel;
class SharedPanel;
} // namespace Ui::Panels
namespace Gameplay {
class GameplayController;
}
namespace Cam::Scripts {
class CamerasSwitcher;
}

namespace States {

// The menu: the level caption and the start control over the menu camera, the racers back on their
// spawn points. Its registration builds the first level copy of the run and sets the frame rate.
class MenuState : public AState {
public:
    static constexpr int TargetFrameRate = 60;

    State Name() const override { return State::Menu; }
    void Initialize(GameStatesManager& manager) override;
    void Enter(AState* from) override;
    void Exit(AState* to) override;

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    Engine::Ref<Level::LevelsLoader> _levelsLoader;
    Engine::Ref<Ui::Panels::MenuPanel> _menuPanel;
    Engine::Ref<Ui::Panels::SharedPanel> _sharedPanel;
    Engine::Ref<Gameplay::GameplayController> _gameplayController;
    Engine::Ref<Cam::Scripts::CamerasSwitcher> _camerasSwitcher;
};

} // namespace States
