/*
 * Records one played race as a replay file, on a temporary data folder that the object owns and
 * deletes. Prepare makes the folder with the chosen level saved in it, Started notes the settings
 * of the loaded game, and Write gathers the rest once the race has been played.
 */
#include "apps/lumberlane/play/play_recording.h"

#include "apps/lumberlane/sim/race_simulator.h"
#include "engine/app/app.h"
#include "engine/platform/key_value_store.h"
#include "game/level/levels_manager.h"

#include <unistd.h>

namespace Lumberlane {

// The process id in the folder's name keeps two running games apart. On failure the local object's
// destructor removes whatever was created.
std::optional<PlayRecording> PlayRecording::Prepare(int level, std::string& error) {
    PlayRecording recording;
    recording._level = level;
    std::error_code ignored;
    recording._dataFolder = std::filesystem::temp_directory_path(ignored) /
                            ("lumberlane-play-record-" + std::to_string(::getpid()));
    // An earlier process with the same id may have left a folder whose saved values would leak
    // into this race.
    std::filesystem::remove_all(recording._dataFolder, ignored);
    Engine::KeyValueStore store(recording._dataFolder);
    if (!store.Set(Level::LevelsManager::LevelKey, std::to_string(level))) {
        error = "cannot prepare a data folder in " + recording._dataFolder.parent_path().string();
        return std::nullopt;
    }
    return recording;
}

PlayRecording::PlayRecording(PlayRecording&& other) noexcept
    : _dataFolder(std::move(other._dataFolder)), _level(other._level),
      _recording(std::move(other._recording)) {
    // A moved-from path need not be empty, and the destructor deletes the folder it names.
    // Clearing it leaves the new object as sole owner.
    other._dataFolder.clear();
}

PlayRecording::~PlayRecording() {
    if (!_dataFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(_dataFolder, ignored);
    }
}

void PlayRecording::Started(const std::filesystem::path& contentFolder, RaceSimulator& game) {
    _recording.settings =
        RaceRecording::SettingsOf(contentFolder, game.GetScene(), game.GetApp().FrameLength());
}

bool PlayRecording::Write(const std::filesystem::path& file, const std::filesystem::path& contentFolder,
                          RaceSimulator& game, uint32_t seed, const std::string& player, std::string& error) {
    // Computed first, so a failure returns before the recording is filled in or a file is written.
    const auto digest = ContentDigest(contentFolder, error);
    if (!digest) {
        return false;
    }
    _recording.program = LUMBERLANE_VERSION;
    _recording.contentDigest = *digest;
    _recording.seed = seed;
    _recording.skill = player;
    _recording.level = _level;
    _recording.race = 1;
    // The same key and text that Prepare stored, so the file carries the saved state the race
    // began from.
    _recording.savedValues = {{std::string(Level::LevelsManager::LevelKey), std::to_string(_level)}};
    _recording.frameSeconds = game.GetApp().FrameLength();
    _recording.frames = game.FramesRun();
    _recording.input = game.Recorder()->Frames();
    _recording.seconds = game.Watcher()->Seconds();
    _recording.outcome = game.Watcher()->Finish();
    return _recording.Write(file, error);
}

} // namespace Lumberlane
