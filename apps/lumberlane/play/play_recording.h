#pragma once

#include "apps/lumberlane/sim/race_recording.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Lumberlane {

class RaceSimulator;

// A race played in the window, recorded as `sim --record` records one: the game starts on a fresh data
// folder holding only the level's place, and the replay file gets the seed, the player ("person" or the
// bot's skill), the settings seen on the first frame, every frame's input, the digest of each second and
// the outcome. A headless `lumberlane replay` of the file plays the same race.
class PlayRecording {
public:
    // Prepares the scratch data folder for the level; none, with `error`, when it cannot be written.
    static std::optional<PlayRecording> Prepare(int level, std::string& error);
    ~PlayRecording();
    PlayRecording(PlayRecording&& other) noexcept;
    PlayRecording& operator=(PlayRecording&&) = delete;
    PlayRecording(const PlayRecording&) = delete;

    const std::filesystem::path& DataFolder() const { return _dataFolder; }
    // Once the game is loaded, before its first frame.
    void Started(const std::filesystem::path& contentFolder, RaceSimulator& game);
    bool Write(const std::filesystem::path& file, const std::filesystem::path& contentFolder,
               RaceSimulator& game, uint32_t seed, const std::string& player, std::string& error);

private:
    PlayRecording() = default;

    std::filesystem::path _dataFolder;
    int _level = 1;
    RaceRecording _recording;
};

} // namespace Lumberlane
