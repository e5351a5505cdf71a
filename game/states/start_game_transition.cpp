/*
 * Moves the racers from the level's first spawn point to its start point along z while the fog and
 * camera change alongside. Load stores the range; Activate starts the racers and the fog, then
 * launches two independent routines, one switching the camera after a delay, the other moving the
 * racers and raising Finished. Load has to come first, because the movement uses whatever range is
 * stored. A missing collaborator drops its own part of the run-in, and Finished still follows.
 */
#include "game/states/start_game_transition.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/scene/node.h"
#include "engine/time/time.h"
#include "game/camera/cameras_switcher.h"
#include "game/character/units_controller.h"
#include "game/character/units_progression_calculator.h"
#include "game/level/fog_controller.h"
#include "game/level/level_info.h"

namespace Gameplay::Transitions {

namespace {
// The menu view holds a moment before the race camera takes over.
constexpr float CameraSwitchDelay = 0.1f;
} // namespace

void StartGameTransition::Load(const Level::LevelInfo& level) {
    const auto& spawnPoints = level.SpawnPoints();
    const Engine::Node* firstSpawn = spawnPoints.empty() ? nullptr : spawnPoints.front().Get();
    const Engine::Node* start = level.StartPoint();
    if (!firstSpawn || !start) {
        Engine::Log::Error("StartGameTransition: level '" + level.GetNode().Name() + "' has no " +
                           (!firstSpawn ? "first spawn point" : "start point") +
                           "; the run-in keeps its previous range");
        return;
    }
    // WaitForFinish reads min as the beginning and max as the end of the run, so the spawn point
    // goes first.
    _transitionZ = Others::FloatRange(firstSpawn->Position().z, start->Position().z);
}

void StartGameTransition::Activate() {
    if (auto* units = _unitsController.Get()) {
        for (const auto& unit : units->Units()) {
            if (Character::Unit* racer = unit.Get()) {
                racer->StartGame();
            }
        }
    }
    if (auto* fog = _fogController.Get()) {
        fog->Run(duration);
    }
    StartRoutine(SwitchCameras());
    StartRoutine(WaitForFinish());
}

Engine::Routine StartGameTransition::SwitchCameras() {
    co_await Engine::WaitForSeconds(CameraSwitchDelay);
    if (auto* switcher = _camerasSwitcher.Get()) {
        switcher->ToGame();
    }
}

Engine::Routine StartGameTransition::WaitForFinish() {
    float t = 0.0f;
    while (true) {
        // With a step of 0.02 s and a duration of 0.05 s, t goes 0.4, 0.8, 1.2; the clamp below
        // turns 1.2 into 1, so a range from 0 to 10 gives z 4, 8 and 10 instead of overshooting.
        t = duration > 0.0f ? t + Engine::Time::FixedDeltaTime() / duration : 1.0f;
        PlaceUnits(_transitionZ.min + (_transitionZ.max - _transitionZ.min) * Engine::Mathf::Clamp01(t));
        co_await Engine::WaitForFixedUpdate();
        if (t >= 1.0f) {
            break;
        }
    }
    if (Finished.HasListeners()) {
        Finished.Raise();
    }
}

void StartGameTransition::PlaceUnits(float z) {
    auto* units = _unitsController.Get();
    if (!units) {
        return;
    }
    for (const auto& unit : units->Units()) {
        if (Character::Unit* racer = unit.Get()) {
            Engine::Vec3 position = racer->Position();
            position.z = z;
            racer->SetPosition(position);
        }
    }
}

void StartGameTransition::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("duration", duration);
    visitor.Dependency("fogController", _fogController);
    visitor.Dependency("unitsController", _unitsController);
    visitor.Dependency("camerasSwitcher", _camerasSwitcher);
}

} // namespace Gameplay::Transitions
