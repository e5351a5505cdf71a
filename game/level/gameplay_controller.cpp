#include "game/level/gameplay_controller.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/character/units_controller.h"
#include "game/character/units_progression_calculator.h"

namespace Gameplay {

void GameplayController::Reflect(Engine::FieldVisitor& visitor) {
    Component::Reflect(visitor);
    visitor.Dependency("unitsController", _unitsController);
}

Character::Player* GameplayController::Player() const {
    const Character::UnitsController* units = _unitsController.Get();
    return units ? units->Player() : nullptr;
}

void GameplayController::Load(Level::LevelInfo& levelInfo) {
    _level = &levelInfo;
    Character::UnitsController* units = _unitsController.Get();
    if (!units) {
        Engine::Log::Error("GameplayController: no roster to put on level '" + levelInfo.GetNode().Name() +
                           "'");
        return;
    }
    units->Place(levelInfo.SpawnPoints());
    units->SetupEnemiesBehaviours(levelInfo.EnemiesBehaviours(), levelInfo.WaitForPlayer());
    const Engine::Node* start = levelInfo.StartPoint();
    const Engine::Node* finish = levelInfo.FinishPoint();
    if (!start || !finish) {
        Engine::Log::Error("GameplayController: level '" + levelInfo.GetNode().Name() + "' has no " +
                           (start ? "finishPoint" : "startPoint") + "; the racers' progress keeps its range");
        return;
    }
    if (Character::UnitsProgressionCalculator* calculator = units->ProgressionCalculator()) {
        calculator->Load(start->Position().z, finish->Position().z);
    }
}

void GameplayController::Reset() {
    Level::LevelInfo* level = Level();
    Character::UnitsController* units = _unitsController.Get();
    if (!level || !units) {
        return;
    }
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
