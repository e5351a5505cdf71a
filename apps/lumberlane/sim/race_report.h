#pragma once

#include "game/states/state.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Gameplay::Character {
class Unit;
class UnitsController;
} // namespace Gameplay::Character

namespace Lumberlane {

// One cycle of the game as the simulator watched it, from leaving the menu to the next menu.
struct RaceReport {
    // One racer at the end of the race, in roster order.
    struct Racer {
        std::string name;
        // 1 for the winner; the others by their progress at the finish, the furthest first.
        int place = 0;
        // 0 at the start point, 1 at the finish.
        double progress = 0.0;

        bool operator==(const Racer&) const = default;
    };

    // The level raced, and the level the next menu offers.
    int level = 0;
    // The level template's root node ("Forest01"), its location's file ("locations/forest.json") and its
    // difficulty ("Easy").
    std::string levelName;
    std::string location;
    std::string difficulty;
    // The rivals' behaviour patterns for this level, in roster order ("patterns/rival_easy.json").
    std::vector<std::string> rivalPatterns;
    std::vector<Racer> racers;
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
    // Whether the fade panel was seen covering the screen between the result and the next menu.
    bool fadeShown = false;
    // The game states entered, in order, the closing menu included.
    std::vector<States::State> states;
    uint64_t frames = 0;
};

// "race 2: level 3, winner Player, time 41.72 s, player hits 23 (9 perfect)"
std::string FormatRaceLine(int index, const RaceReport& report);

// Every racer of the roster with its progress now; the winner (when there is one) first, the others by
// progress, the furthest first.
std::vector<RaceReport::Racer> RankRacers(const Gameplay::Character::UnitsController& units,
                                          const Gameplay::Character::Unit* winner);

} // namespace Lumberlane
