/*
 * Plays a race by building a complete game on a temporary data folder, running one cycle and
 * collecting what it leaves behind. PlayLevelRace puts the level number in the folder, runs the
 * simulator, writes a replay if asked, and reads the analytics file once the game is gone, so the
 * folder has to outlive both the store and the simulator. CountCatalogueLevels loads a game the
 * same way but only asks it for a number. EnsureWritableFolder and AppendAnalytics work on the
 * caller's lasting folder, under the same analytics file name.
 */
#include "apps/lumberlane/sim/level_race.h"

#include "apps/lumberlane/sim/race_recording.h"
#include "apps/lumberlane/sim/race_runner.h"
#include "apps/lumberlane/sim/race_simulator.h"
#include "engine/platform/json_lines_analytics_sink.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/posix_file.h"
#include "engine/scene/scene.h"
#include "game/level/levels_manager.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace Lumberlane {

namespace {

// A data folder no other race or process uses, empty.
std::filesystem::path ScratchFolder(std::string_view purpose, int race) {
    // The process id keeps programs apart and the number keeps races apart: purpose "race" and
    // race 7 in process 1234 give lumberlane-race-1234-7. Two calls with equal arguments in one
    // process share a folder.
    std::error_code ignored;
    std::filesystem::path folder = std::filesystem::temp_directory_path(ignored) /
                                   ("lumberlane-" + std::string(purpose) + "-" + std::to_string(::getpid()) +
                                    "-" + std::to_string(race));
    // An earlier process with the same id may have left files here, and a race must not start from
    // its saved values. The folder is cleared away, not created.
    std::filesystem::remove_all(folder, ignored);
    return folder;
}

// Removes the folder when it goes out of scope.
struct RemovedAfter {
    std::filesystem::path folder;
    // A destructor must not throw, so a failed removal is passed over by way of the error code.
    ~RemovedAfter() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

} // namespace

std::optional<LevelRaceResult> PlayLevelRace(const LevelRaceSetup& setup, int race, std::string& error) {
    // Declared first so that it is destroyed last, on the early returns as well.
    const RemovedAfter scratch{ScratchFolder("race", race)};
    {
        // The inner block ends the store's life before the game is started on the same folder.
        Engine::KeyValueStore store(scratch.folder);
        if (!store.Set(Level::LevelsManager::LevelKey, std::to_string(setup.level))) {
            error = "cannot prepare a data folder in " + scratch.folder.parent_path().string();
            return std::nullopt;
        }
    }
    RaceSimulator::Setup game;
    game.contentFolder = setup.contentFolder;
    game.dataFolder = scratch.folder;
    game.seed = RaceSeed(setup.runSeed, race);
    // Dereferenced without a test, so setup.skill must already be a known skill name.
    game.skill = *Engine::BotSkill::Named(setup.skill);
    const bool recording = !setup.recordFile.empty();
    // The recorder and the watcher are read below under this same flag, so the three must stay in
    // step.
    game.recordInput = recording;
    game.watch = recording;
    // Kept outside the block because the record is built from it after the simulator is destroyed.
    std::optional<RaceReport> report;
    {
        auto simulator = RaceSimulator::Start(game, error);
        if (!simulator) {
            return std::nullopt;
        }
        RaceRecording replay;
        if (recording) {
            // Taken before the cycle is played, so the settings describe the scene as loaded.
            replay.settings =
                RaceRecording::SettingsOf(setup.contentFolder, simulator->GetScene(), game.frameSeconds);
        }
        report = simulator->PlayCycle(error);
        if (!report) {
            error = "race " + std::to_string(race) + ": " + error;
            return std::nullopt;
        }
        if (recording) {
            replay.program = LUMBERLANE_VERSION;
            replay.contentDigest = setup.contentDigest;
            replay.seed = game.seed;
            replay.skill = setup.skill;
            replay.level = setup.level;
            replay.race = race;
            replay.savedValues = {{std::string(Level::LevelsManager::LevelKey), std::to_string(setup.level)}};
            replay.frameSeconds = game.frameSeconds;
            replay.frames = simulator->FramesRun();
            replay.input = simulator->Recorder()->Frames();
            replay.seconds = simulator->Watcher()->Seconds();
            replay.outcome = simulator->Watcher()->Finish();
            if (!replay.Write(RecordFileFor(setup.recordFile, race, setup.racesInRun), error)) {
                return std::nullopt;
            }
        }
        // The game sends its analytics buffer as it is torn down, here.
    }
    LevelRaceResult result{RaceRecord::From(race, game.seed, setup.skill, *report), {}};
    std::string problem;
    const auto read = Engine::PosixFile::ReadAll(scratch.folder / Engine::JsonLinesAnalyticsSink::FileName,
                                                 result.analytics, problem);
    // A missing analytics file is not an error; only a failed read ends the race without a result.
    if (read == Engine::PosixFile::ReadOutcome::Failed) {
        error = "race " + std::to_string(race) + ": " + problem;
        return std::nullopt;
    }
    return result;
}

std::filesystem::path RecordFileFor(const std::filesystem::path& file, int race, int racesInRun) {
    if (racesInRun <= 1) {
        return file;
    }
    // The number goes before the last extension only: race 7 of "run.tar.gz" becomes
    // "run.tar-7.gz".
    std::filesystem::path named = file;
    named.replace_filename(file.stem().string() + "-" + std::to_string(race) + file.extension().string());
    return named;
}

std::optional<int> CountCatalogueLevels(const std::filesystem::path& contentFolder, std::string& error) {
    const RemovedAfter scratch{ScratchFolder("catalogue", 0)};
    RaceSimulator::Setup game;
    game.contentFolder = contentFolder;
    game.dataFolder = scratch.folder;
    auto simulator = RaceSimulator::Start(game, error);
    if (!simulator) {
        return std::nullopt;
    }
    const auto* levels = simulator->GetScene().FindComponent<Level::LevelsManager>(true);
    if (levels == nullptr) {
        error = "the race scene has no level catalogue";
        return std::nullopt;
    }
    return levels->TotalLevels();
}

bool EnsureWritableFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    const std::filesystem::path file = folder / Engine::JsonLinesAnalyticsSink::FileName;
    // Opening for append tests the very access AppendAnalytics needs, and leaves an empty file
    // behind when there was none.
    const int fd = failed ? -1 : ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot write to the data folder '" + folder.string() +
                "': " + (failed ? failed.message() : std::string(std::strerror(errno)));
        return false;
    }
    ::close(fd);
    return true;
}

bool AppendAnalytics(const std::filesystem::path& folder, const std::string& lines, std::string& error) {
    // Returning before the open means that nothing to append creates no file.
    if (lines.empty()) {
        return true;
    }
    const std::filesystem::path file = folder / Engine::JsonLinesAnalyticsSink::FileName;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    bool written = fd >= 0 && Engine::PosixFile::WriteAll(fd, lines);
    // Kept now because the close that follows can overwrite errno.
    const int problem = errno;
    if (fd >= 0 && ::close(fd) != 0) {
        written = false;
    }
    if (!written) {
        error = "cannot append to " + file.string() + ": " + std::strerror(problem);
    }
    return written;
}

} // namespace Lumberlane
