#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Ui::Panels {
class GamePanel;
class SharedPanel;
} // namespace Ui::Panels
namespace Ui::Components {
class LocationsProgressLoader;
}
namespace Gameplay {
class GameplayController;
}
namespace Gameplay::Transitions {
class StartGameTransition;
}
namespace Cam::Scripts {
class CamerasSwitcher;
}

namespace Level {

class FogController;
class LevelCreator;
class LevelInfo;
class LevelsManager;
class LocationEnvironmentLoader;
class WinLoseChecker;

// Turns the progression's current template into the live level and wires that level into every
// per-level component: the caption, the finish, the location row and look, the racers, the run-in, the
// fog, the racers' bars and the finish camera, in that order.
//
// When `level` (a level placed in the scene, for trying one out in place) is present, the copy is still
// made but everything is wired to the placed level. When there is no level after the copy is made (the
// progression offered no template), the load stops there with an error instead of wiring nothing into
// every component.
class LevelsLoader : public Engine::Component {
public:
    Engine::Ref<LevelInfo> level;

    // `level` when present, otherwise the live copy; null when neither is there.
    LevelInfo* CurrentLevel() const;

    void LoadLevel();
    // Restarts the progression: back to the first level (the saved counters too), then LoadLevel. No
    // code of the game calls it; a designer may bind a control to it.
    void Reset();

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    Engine::Ref<LevelsManager> _levelsManager;
    Engine::Ref<Ui::Panels::SharedPanel> _sharedPanel;
    Engine::Ref<Ui::Panels::GamePanel> _gamePanel;
    LevelCreator* _levelCreator = nullptr;
    Engine::Ref<Gameplay::GameplayController> _gameplayController;
    Engine::Ref<WinLoseChecker> _winLoseChecker;
    Engine::Ref<Ui::Components::LocationsProgressLoader> _locationsProgressLoader;
    Engine::Ref<LocationEnvironmentLoader> _locationEnvironmentLoader;
    Engine::Ref<Cam::Scripts::CamerasSwitcher> _camerasSwitcher;
    Engine::Ref<Gameplay::Transitions::StartGameTransition> _startGameTransition;
    Engine::Ref<FogController> _fogController;
};

} // namespace Level
