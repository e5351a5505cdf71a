/*
 * Drives the racers as a group: places them, hands the rivals their patterns, passes on the start,
 * stop, reset and finish calls, and measures progress. `units` is the list behind the shared
 * calls, while `enemies` serves only to hand out patterns. Each progress value is kept twice, in
 * `_progression` and in the racer itself, and UpdateProgressions and Reset change both together.
 * Empty references are skipped, so one absent racer does not stop the others.
 */
#include "game/character/units_controller.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "game/character/units_progression_calculator.h"

#include <algorithm>
#include <string>

namespace Gameplay::Character {

void UnitsController::OnCreate() {
    _progressionCalculator = GetNode().GetComponent<UnitsProgressionCalculator>();
}

void UnitsController::Place(const std::vector<Engine::Ref<Engine::Node>>& points) {
    // With two spawn points and three racers the count is 2, and the third racer keeps its
    // position and parent.
    const size_t count = std::min(points.size(), units.size());
    for (size_t i = 0; i < count; ++i) {
        Unit* unit = units[i].Get();
        const Engine::Node* point = points[i].Get();
        if (!unit || !point) {
            continue;
        }
        unit->Place(point->Position());
        unit->GetNode().SetParent(holder.Get());
    }
}

void UnitsController::SetupEnemiesBehaviours(
    const std::vector<Engine::Ref<EnemyBehaviourAiPattern>>& behaviours, bool waitForPlayer) {
    // Tells a level meant to have no rivals from one whose list is too short: an empty list hides
    // the rivals silently, while one pattern for two rivals shows rival 0 and hides rival 1 with a
    // warning.
    const bool present = !behaviours.empty();
    for (size_t i = 0; i < enemies.size(); ++i) {
        Enemy* enemy = enemies[i].Get();
        if (!enemy) {
            continue;
        }
        EnemyBehaviourAiPattern* pattern = i < behaviours.size() ? behaviours[i].Get() : nullptr;
        if (present && !pattern) {
            Engine::Log::Warning("UnitsController: no behaviour pattern for rival " + std::to_string(i) +
                                 " ('" + enemy->GetNode().Name() + "'); it sits this level out");
        }
        // The node is switched on before LoadBehaviour runs; a hidden rival gets no LoadBehaviour
        // call at all.
        enemy->GetNode().SetActive(pattern != nullptr);
        if (pattern) {
            enemy->LoadBehaviour(pattern, player.Get(), waitForPlayer);
        }
    }
}

void UnitsController::Activate() {
    for (const auto& unit : units) {
        if (Unit* racer = unit.Get()) {
            racer->Activate();
        }
    }
}

void UnitsController::Deactivate() {
    for (const auto& unit : units) {
        if (Unit* racer = unit.Get()) {
            racer->Deactivate();
        }
    }
}

void UnitsController::UpdateProgressions() {
    const UnitsProgressionCalculator* calculator = _progressionCalculator.Get();
    if (!calculator) {
        return;
    }
    const size_t count = std::min(units.size(), _progression.size());
    for (size_t i = 0; i < count; ++i) {
        if (Unit* racer = units[i].Get()) {
            // An entry whose racer is gone is not touched and keeps its last value.
            _progression[i] = calculator->GetProgression(racer->Position().z);
            racer->UpdateProgression(_progression[i]);
        }
    }
}

void UnitsController::Reset() {
    const size_t count = std::min(units.size(), _progression.size());
    for (size_t i = 0; i < count; ++i) {
        if (Unit* racer = units[i].Get()) {
            racer->Reset();
        }
        // Cleared even when the racer is gone, so no old progress is left for readers of
        // Progression().
        _progression[i] = 0.0f;
    }
}

void UnitsController::SetFinishState(const Unit* winner) {
    for (const auto& unit : units) {
        if (Unit* racer = unit.Get()) {
            // Compared by address; `racer` is not null here, so a null winner matches nobody.
            if (racer == winner) {
                racer->Win();
            } else {
                racer->Lose();
            }
        }
    }
}

void UnitsController::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("player", player);
    visitor.Field("enemies", enemies);
    visitor.Field("units", units);
    // `_progression` has UnitCount entries, so a fourth racer would have no progress slot.
    if (units.size() > UnitCount) {
        visitor.RejectField("units", "a race has at most three racers");
    }
    visitor.Field("holder", holder);
}

} // namespace Gameplay::Character
