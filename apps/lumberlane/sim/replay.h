#pragma once

#include "apps/lumberlane/sim/race_recording.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Lumberlane {

// What a replay found: nothing when it went as recorded, else one line per difference (the first second
// whose state differs, then each part of the outcome that differs).
struct ReplayResult {
    std::vector<std::string> differences;
    bool Matches() const { return differences.empty(); }
};

// Plays the recorded race again on the content folder from its input alone (no bot), in a game loaded on
// a fresh data folder holding the recorded saved values, with the recorded seed and frame length, for the
// recorded number of frames, and compares. None, with `error`, when it cannot be replayed here: content
// of another digest, or a game that does not load.
std::optional<ReplayResult> ReplayRace(const RaceRecording& recording,
                                       const std::filesystem::path& contentFolder, std::string& error);

} // namespace Lumberlane
