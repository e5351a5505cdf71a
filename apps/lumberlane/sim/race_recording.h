#pragma once

#include "apps/lumberlane/sim/race_watcher.h"
#include "engine/input/recorded_input.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Scene;
}

namespace Lumberlane {

// Everything a replay needs to play a race again from its input alone and to check that it went the same
// way. Written as JSON lines: the header, one line per frame that had input, one per whole second with
// the state digest, the outcome, and last a checksum of all the lines before it, so a file edited by
// hand or cut short is refused with one clear line instead of replaying something else:
//   {"lumberlane_replay":1,"program":"0.1.0","content_digest":"…","seed":…,"skill":"median","level":2,…}
//   {"frame":41,"input":[["down",270,310.5]]}
//   {"second":1,"state":"9c0f…"}
//   {"end":{"winner":"Player","placements":[…],"hits":51,"felled_trees":17,"events":"…"}}
//   {"checksum":"…"}
struct RaceRecording {
    static constexpr int FormatVersion = 1;

    // The program that recorded it (LUMBERLANE_VERSION) and the digest of its content folder.
    std::string program;
    std::string contentDigest;
    // The seed of the game's random source, the player (a bot skill's name, or "person") and the level.
    uint32_t seed = 0;
    std::string skill;
    int level = 0;
    // The race's index in its run (1 when it was not part of a run).
    int race = 1;
    // Settings that change results, as one JSON object: the frame length, the fixed step, the physics
    // settings and the level's navigation mesh settings (SettingsOf).
    std::string settings;
    // The saved values the game started from (the level's place for a sim race).
    std::map<std::string, std::string> savedValues;
    float frameSeconds = 1.0f / 60.0f;
    uint64_t frames = 0;
    std::vector<Engine::RecordedInputFrame> input;
    std::vector<std::string> seconds;
    RaceWatcher::Outcome outcome;

    std::string ToText() const;
    // None, with `error` saying what is wrong in one line, for text ToText did not write.
    static std::optional<RaceRecording> FromText(std::string_view text, std::string& error);

    bool Write(const std::filesystem::path& file, std::string& error) const;
    static std::optional<RaceRecording> Read(const std::filesystem::path& file, std::string& error);

    // The settings that change results for a game loaded from `contentFolder` into `scene`, on its first
    // frame.
    static std::string SettingsOf(const std::filesystem::path& contentFolder, const Engine::Scene& scene,
                                  float frameSeconds);
};

// A digest of every file under the folder (paths and bytes); none, with `error`, when it cannot be read.
std::optional<std::string> ContentDigest(const std::filesystem::path& contentFolder, std::string& error);

} // namespace Lumberlane
