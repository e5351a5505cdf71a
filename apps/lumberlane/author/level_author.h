#pragma once

#include "game/level/level_description.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class AssetDatabase;
class TypeRegistry;
} // namespace Engine

namespace Lumberlane {

// Writes level templates from their descriptions (content/level_descriptions/*.json).
//
// Every level it writes has the shape the player's controls ask for: three lanes along +z (x = -4, 0, 4),
// the player's in the middle, a corridor between two dividers with one trunk per row, each rival's lane
// holding rows of three trees; edges and dividers on the Environment layer, which the navigation surface
// is built from together with the Ground, so no rival's path crosses a divider; the start at z = 0, the
// spawn points 8 behind it, the finish `finishGap` beyond the last row and the rafts past the finish.
// Trees are drawn with the description's seed from each stretch's mixes, row by row (the player's trunk,
// then the left rival lane's three, then the right one's), so the same description gives the same text.
class LevelAuthor {
public:
    // The file path of a tree's prefab ("prefabs/trees/oak_tree.json").
    using TreePath = std::function<std::string(const Gameplay::Obstacles::Obstacle&)>;

    static std::string Write(const Level::LevelDescription& description, const TreePath& treePath);
};

// Where a level template's navigation bake lives: "levels/forest_01.json" -> "navigation/forest_01.json".
std::string LevelBakePath(const std::string& level);

// What `lumberlane author` did with one description.
struct AuthoredLevel {
    std::string description; // "level_descriptions/forest_01.json"
    std::string level;       // "levels/forest_01.json"
    std::string text;        // the template as written from the description
    bool upToDate = false;   // the file on disk already holds exactly that text
};

// Loads every description under <folder>/level_descriptions and writes each one's template text. A
// description that fails to load is a problem (its file and the reason), as is a template path outside
// the folder.
std::vector<AuthoredLevel> AuthorLevels(const std::filesystem::path& folder,
                                        const Engine::TypeRegistry& registry,
                                        std::vector<std::string>& problems);

// One line per shipped template that is not what its description writes today, naming both files.
std::vector<std::string> StaleLevels(const std::vector<AuthoredLevel>& levels);

} // namespace Lumberlane
