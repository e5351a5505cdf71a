/*
 * Finds the player in the roster and returns the progression stored at the same index.
 */
#include "game/states/player_progress.h"

#include "game/character/player.h"
#include "game/character/units_controller.h"
#include "game/character/units_progression_calculator.h"

#include <algorithm>

namespace States {

float PlayerProgress(const Gameplay::Character::UnitsController* units) {
    if (!units) {
        return 0.0f;
    }
    const Gameplay::Character::Player* player = units->Player();
    const auto& roster = units->Units();
    // The two lists may differ in length: with four units and three progressions, a player at
    // index 3 yields 0.
    const size_t count = std::min(roster.size(), units->Progression().size());
    for (size_t i = 0; i < count; ++i) {
        // The null test keeps a missing player from matching an empty roster entry.
        if (player && roster[i].Get() == player) {
            return units->Progression()[i];
        }
    }
    return 0.0f;
}

} // namespace States
