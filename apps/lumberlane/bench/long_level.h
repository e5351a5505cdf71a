#pragma once

#include <filesystem>
#include <string>

namespace Lumberlane {

// Writes a copy of the content folder `from` into `to` in which every level under levels/ is `scale`
// times as long: its rows of trees repeated at the same spacing (the whole pattern of rows again and
// again), what stands beyond the last row (finish, rafts, camera point) moved back by the added length,
// and the colliders that run along the whole course (ground, edges, dividers) lengthened to match, and each
// level's navigation baked again as `lumberlane author` bakes the shipped ones. False,
// with `error` naming the file, when the copy or a level cannot be written.
bool WriteLongerLevels(const std::filesystem::path& from, const std::filesystem::path& to, int scale,
                       std::string& error);

} // namespace Lumberlane
