/*
 * Hands a level to the roster and remembers it, so that a later Reset can place the racers again
 * without being given the level. Load does the full set-up, while Reset repeats only part of it
 * and needs a level from an earlier Load or SetLevel. The roster is looked up on each call, and
 * its absence is tolerated everywhere.
 */
#include "game/level/gameplay_controller.h"

#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "game/character/player.h"
#include "game/character/units_controller.h"
#include "game/character/units_progression_calculator.h"
#include "game/level/level_info.h"

namespace Gameplay {

void GameplayController::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Dependency("unitsController", _unitsController);
}

Character::Player* GameplayController::Player() const {
    const Character::UnitsController* units = _unitsController.Get();
    return units ? units->Player() : nullptr;
}

void GameplayController::Load(Level::LevelInfo& levelInfo) {
    // Stored before the roster check, so Level() reports the new level even when there is no
    // roster to set up.
    _level = &levelInfo;
    Character::UnitsController* units = _unitsController.Get();
    if (!units) {
        return;
    }
    units->Place(levelInfo.SpawnPoints());
    units->SetupEnemiesBehaviours(levelInfo.EnemiesBehaviours(), levelInfo.WaitForPlayer());
    if (Character::UnitsProgressionCalculator* progress = units->ProgressionCalculator()) {
        const Engine::Node* start = levelInfo.StartPoint();
        const Engine::Node* finish = levelInfo.FinishPoint();
        // A range needs both ends, so with either node absent the calculator is not loaded.
        if (start && finish) {
            progress->Load(start->Position().z, finish->Position().z);
        }
    }
}

void GameplayController::Reset() {
    Level::LevelInfo* level = _level.Get();
    Character::UnitsController* units = _unitsController.Get();
    if (!Engine::IsPresent(level) || !units) {
        return;
    }
    // Behaviours and the progress range are not passed again here; only the placement is repeated.
    units->Reset();
    units->Place(level->SpawnPoints());
}

void GameplayController::Activate() {
    if (Character::UnitsController* units = _unitsController.Get()) {
        units->Activate();
    }
}

void GameplayController::Deactivate() {
    if (Character::UnitsController* units = _unitsController.Get()) {
        units->Deactivate();
    }
}

} // namespace Gameplay
