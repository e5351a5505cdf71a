#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "game/utilities/float_range.h"

namespace Level {
class FogController;
class LevelInfo;
} // namespace Level

namespace Gameplay::Character {
class UnitsController;
} // namespace Gameplay::Character

namespace Cam::Scripts {
class CamerasSwitcher;
} // namespace Cam::Scripts

namespace Gameplay::Transitions {

// The run-in from the menu to the race: the racers start at their spawn points behind the start line and
// are carried forward to it while the fog runs in and the camera changes to the race view.
//
//   transition.Load(level);      // on every level load
//   transition.Finished.Add(...);
//   transition.Activate();       // once per race
//
// The racers move in physics steps, by step / `duration` of the way per step, side by side (only their z
// changes). They reach the start line on the step that completes the run-in and `Finished` follows one
// physics step later. A `duration` of zero or less completes the run-in on its first step, where it would
// otherwise never finish. Nothing stops a run-in once activated.
class StartGameTransition : public Engine::Component {
public:
    // Seconds the racers take from the spawn points to the start line.
    float duration = 1.0f;

    Engine::Event<> Finished;

    // The run-in of this level goes from the z of its first spawn point to the z of its start point. A
    // level without either is logged and leaves the previous range.
    void Load(const Level::LevelInfo& level);
    void Activate();

    const Others::FloatRange& TransitionZ() const { return _transitionZ; }

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    Engine::Routine SwitchCameras();
    Engine::Routine WaitForFinish();
    void PlaceUnits(float z);

    Engine::Ref<Level::FogController> _fogController;
    Engine::Ref<Gameplay::Character::UnitsController> _unitsController;
    Engine::Ref<Cam::Scripts::CamerasSwitcher> _camerasSwitcher;
    Others::FloatRange _transitionZ;
};

} // namespace Gameplay::Transitions
