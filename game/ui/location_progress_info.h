#pragma once

#include <array>
#include <string>
#include <utility>

namespace Ui::Components {

// What the location row shows: the current level's place in its location, the location's number of
// levels, and the icons of the current and the next location.
struct LocationProgressInfo {
    int LevelIndex = 0;
    int Steps = 0;
    std::array<std::string, 2> LocationsIcons;

    LocationProgressInfo() = default;
    LocationProgressInfo(int levelIndex, int steps, std::array<std::string, 2> locationsIcons)
        : LevelIndex(levelIndex), Steps(steps), LocationsIcons(std::move(locationsIcons)) {}
};

} // namespace Ui::Components
