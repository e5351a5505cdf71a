#pragma once

#include "apps/lumberlane/author/level_author.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {
class TypeRegistry;
}

namespace Lumberlane {

// The navigation bake of one level template (content/navigation/<level>.json): the voxel layers its mesh
// rasterises into, made from a live copy of the template as the game makes one, so a first load only
// carves and builds polygons. The game uses a bake only while its key matches what the level would
// rasterise; these functions keep the shipped ones current.
struct BakedLevel {
    std::string level;     // "levels/forest_01.json"
    std::string bake;      // "navigation/forest_01.json"
    std::string text;      // the bake file as made today
    bool upToDate = false; // the file on disk already holds exactly that text
};

// The text of a bake file that matches no geometry: what `author` writes first for a level whose template
// names a bake not made yet, so the template loads.
std::string PlaceholderBakeText();

// Bakes every level among `levels` whose template on disk is current (a stale template is reported as
// such already), loading each from `folder`. A template that does not load, has no navigation surface or
// builds no mesh is a problem naming the file.
std::vector<BakedLevel> BakeLevels(const std::filesystem::path& folder, const Engine::TypeRegistry& registry,
                                   const std::vector<AuthoredLevel>& levels,
                                   std::vector<std::string>& problems);

// Bakes the templates at these paths of `folder` as they stand there (levels not written from a
// description, such as the bench's longer levels) and writes each bake where the template names it;
// false with `error` naming the first that failed.
bool WriteBakes(const std::filesystem::path& folder, const Engine::TypeRegistry& registry,
                const std::vector<std::string>& levels, std::string& error);

// One line per bake that is not what its template bakes today, naming both files.
std::vector<std::string> StaleBakes(const std::vector<BakedLevel>& bakes);

} // namespace Lumberlane
