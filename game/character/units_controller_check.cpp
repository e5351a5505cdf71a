/*
 * Checks the roster in steps that build on each other: the racer list, the player, the rivals,
 * then the spawn points of every level in the same document. The first failure is reported and
 * ends the check, so one run names one problem. By the time the levels are reached, `units` is
 * known to hold distinct, non-null racers, and its size is the number of places a level must
 * offer.
 */
#include "engine/content/content_check.h"
#include "game/character/units_controller.h"
#include "game/character/units_progression_calculator.h"
#include "game/level/levels_manager.h"

#include <algorithm>
#include <string>

namespace Gameplay::Character {

namespace {

// Compares addresses: a player or rival converts to its Unit base and matches only when that very
// object is listed.
template <typename T> bool Contains(const std::vector<Engine::Ref<T>>& list, const Unit* unit) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Engine::Ref<T>& entry) { return entry.Get() == unit; });
}

} // namespace

void UnitsController::CheckContent(Engine::ContentCheck& check) const {
    if (units.empty()) {
        check.Fail("units", "a race needs its racers; the list is empty");
        return;
    }
    for (size_t i = 0; i < units.size(); ++i) {
        const Unit* unit = units[i].Get();
        if (!unit) {
            check.Fail("units/" + std::to_string(i), "a racer, not null");
            return;
        }
        // Looks back at earlier entries only, so the repeat is the one reported: racers A, B, A
        // fail at units/2, naming entry 0.
        for (size_t j = 0; j < i; ++j) {
            if (units[j].Get() == unit) {
                check.Fail("units/" + std::to_string(i),
                           "the same racer as entry " + std::to_string(j) + ": each racer races once");
                return;
            }
        }
    }
    if (!player.Get() || !Contains(units, player.Get())) {
        check.Fail("player", "the player is one of the racers in \"units\"");
        return;
    }
    // An empty rival list passes, since only listed entries are checked.
    for (size_t i = 0; i < enemies.size(); ++i) {
        const Enemy* enemy = enemies[i].Get();
        if (!enemy || !Contains(units, enemy)) {
            check.Fail("enemies/" + std::to_string(i), "a rival is one of the racers in \"units\"");
            return;
        }
        for (size_t j = 0; j < i; ++j) {
            if (enemies[j].Get() == enemy) {
                check.Fail("enemies/" + std::to_string(i), "the same rival as entry " + std::to_string(j));
                return;
            }
        }
    }
    // The catalogue of the same scene: every level it offers seats the whole roster.
    for (const Engine::Node* root : check.Roots()) {
        for (const auto* manager : root->GetComponentsInChildren<Level::LevelsManager>(true)) {
            for (const auto& set : manager->GetSettings().sets) {
                if (!set.Get()) {
                    continue;
                }
                for (const auto& level : set->levels) {
                    const Level::LevelInfo* info = level.Get();
                    // Only too few points fail: with three racers, a level with two is reported
                    // and one with four passes.
                    if (info && info->SpawnPoints().size() < units.size()) {
                        check.Fail("units", std::to_string(units.size()) + " racers, but level '" +
                                                info->GetNode().Name() + "' of '" + set->Path() + "' has " +
                                                std::to_string(info->SpawnPoints().size()) + " spawn points");
                        return;
                    }
                }
            }
        }
    }
}

} // namespace Gameplay::Character
