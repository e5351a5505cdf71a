/*
 * Checks the build settings in turn and returns the first problem as text, or an empty string when
 * all pass. The order matters: the later checks divide by cellSize and cellHeight, which must
 * already be known to be positive.
 */
#include "engine/navigation/nav_mesh_build_settings.h"

#include <cmath>

namespace Engine {

namespace {
// Tile cache layers store their width in a byte, border included.
constexpr int kMaxTileCells = 255;
constexpr int kMinTileSize = 8;
// The layer builder needs a free height of at least three voxels.
constexpr int kMinHeightCells = 3;

bool Positive(float value) {
    return std::isfinite(value) && value > 0.0f;
}
bool NonNegative(float value) {
    return std::isfinite(value) && value >= 0.0f;
}
} // namespace

std::string NavMeshBuildSettings::Problem() const {
    if (!Positive(cellSize)) {
        return "cellSize: must be above 0";
    }
    if (!Positive(cellHeight)) {
        return "cellHeight: must be above 0";
    }
    if (!NonNegative(agentRadius)) {
        return "agentRadius: must be 0 or more";
    }
    // Height counts in whole voxels, rounded up: with 0.1 cells, 0.25 gives 3 and passes.
    if (!Positive(agentHeight) || std::ceil(agentHeight / cellHeight) < kMinHeightCells) {
        return "agentHeight: must be at least 3 cell heights";
    }
    if (!NonNegative(agentMaxClimb)) {
        return "agentMaxClimb: must be 0 or more";
    }
    if (!NonNegative(agentMaxSlope) || agentMaxSlope >= 90.0f) {
        return "agentMaxSlope: must be from 0 to below 90 degrees";
    }
    // The border lies on both sides of a tile. The defaults give ceil(0.5 / 0.25) + 3 = 5 cells,
    // so tileSize may run from 8 to 245.
    const int border = static_cast<int>(std::ceil(agentRadius / cellSize)) + 3;
    if (tileSize < kMinTileSize || tileSize + 2 * border > kMaxTileCells) {
        return "tileSize: must be from " + std::to_string(kMinTileSize) + " to " +
               std::to_string(kMaxTileCells - 2 * border) + " cells for this agent radius and cell size";
    }
    return {};
}

} // namespace Engine
