#pragma once

#include "game/states/state.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Lumberlane {

// One cycle of the game as the simulator watched it, from leaving the menu to the next menu.
struct RaceReport {
    // The level raced, and the level the next menu offers.
    int level = 0;
    int nextLevel = 0;
    // Levels in the whole catalogue: after the last one the first is offered again.
    int totalLevels = 0;
    // The winner's node name ("Player", or a rival's), and whether it was the player.
    std::string winner;
    bool victory = false;
    // Scaled game seconds from the start of the race to the winner crossing the finish.
    double raceSeconds = 0.0;
    // Hits the player's racer dealt during the race.
    int playerHits = 0;
    // Of those, the perfect ones: landed with the aim marker inside the target circle.
    int perfectHits = 0;
    // The racers' node names by how far each had come when the winner crossed the finish, the winner first.
    std::vector<std::string> finishOrder;
    // Whether the fade panel was seen covering the screen between the result and the next menu.
    bool fadeShown = false;
    // The game states entered, in order, the closing menu included.
    std::vector<States::State> states;
    uint64_t frames = 0;
};

// "race 2: level 3, winner Player, time 41.72 s, player hits 23 (9 perfect)"
std::string FormatRaceLine(int index, const RaceReport& report);

} // namespace Lumberlane
