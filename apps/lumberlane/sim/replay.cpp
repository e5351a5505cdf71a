/*
 * Runs a recorded race's input through a fresh simulator and collects whatever went differently as
 * lines of text. ReplayRace first refuses content whose digest differs, then fills a scratch data
 * folder with the recorded saved values and starts the simulator on it. It compares the settings,
 * then the digests of each second, and leaves the outcome to Compare. The scratch folder is named
 * after the process id, so replays running side by side keep apart.
 */
#include "apps/lumberlane/sim/replay.h"

#include "apps/lumberlane/sim/race_simulator.h"
#include "engine/platform/key_value_store.h"

#include <system_error>
#include <unistd.h>

namespace Lumberlane {

namespace {

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

void Compare(const RaceWatcher::Outcome& recorded, const RaceWatcher::Outcome& replayed,
             std::vector<std::string>& differences) {
    if (recorded.winner != replayed.winner) {
        differences.push_back("winner: recorded " + recorded.winner + ", replayed " + replayed.winner);
    }
    if (recorded.placements != replayed.placements) {
        differences.push_back("placements: recorded " + Joined(recorded.placements) + "; replayed " +
                              Joined(replayed.placements));
    }
    if (recorded.hits != replayed.hits) {
        differences.push_back("hits: recorded " + std::to_string(recorded.hits) + ", replayed " +
                              std::to_string(replayed.hits));
    }
    if (recorded.felledTrees != replayed.felledTrees) {
        differences.push_back("felled trees: recorded " + std::to_string(recorded.felledTrees) +
                              ", replayed " + std::to_string(replayed.felledTrees));
    }
    // The digest covers the details of each event as well, so it can differ while both counts
    // above agree, for example when the same hits landed one frame later.
    if (recorded.events != replayed.events) {
        differences.push_back("the log of hits and felled trees differs");
    }
}

} // namespace

std::optional<ReplayResult> ReplayRace(const RaceRecording& recording,
                                       const std::filesystem::path& contentFolder, std::string& error) {
    const auto digest = ContentDigest(contentFolder, error);
    if (!digest) {
        return std::nullopt;
    }
    if (*digest != recording.contentDigest) {
        error = "recorded on other content (digest " + recording.contentDigest + "); the content at '" +
                contentFolder.string() + "' has digest " + *digest;
        return std::nullopt;
    }
    std::error_code ignored;
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path(ignored) / ("lumberlane-replay-" + std::to_string(::getpid()));
    // A folder left behind by an earlier process with the same id would mix its saved values into
    // this race, so it is cleared first.
    std::filesystem::remove_all(scratch, ignored);
    {
        // The store lives only in this block, so it is destroyed before the simulator starts on
        // the same folder.
        Engine::KeyValueStore store(scratch);
        for (const auto& [key, value] : recording.savedValues) {
            if (!store.Set(key, value)) {
                error = "the recorded saved value '" + key + "' cannot be stored";
                std::filesystem::remove_all(scratch, ignored);
                return std::nullopt;
            }
        }
    }
    RaceSimulator::Setup setup;
    setup.contentFolder = contentFolder;
    setup.dataFolder = scratch;
    setup.seed = recording.seed;
    setup.frameSeconds = recording.frameSeconds;
    setup.input = std::make_shared<Engine::InputPlayback>(recording.input);
    setup.watch = true;
    ReplayResult result;
    {
        // The simulator is destroyed at the end of this block, before the data folder it runs on
        // is removed.
        auto simulator = RaceSimulator::Start(setup, error);
        if (!simulator) {
            std::filesystem::remove_all(scratch, ignored);
            return std::nullopt;
        }
        const std::string settings =
            RaceRecording::SettingsOf(contentFolder, simulator->GetScene(), recording.frameSeconds);
        // Other settings do not stop the replay. The line goes in first, ahead of the differences
        // it may explain.
        if (settings != recording.settings) {
            result.differences.push_back("settings: recorded " + recording.settings + ", here " + settings);
        }
        simulator->PlayFrames(recording.frames);
        const std::vector<std::string>& seconds = simulator->Watcher()->Seconds();
        // Running to the longer list makes a second that only one side has count as a difference:
        // with 30 recorded seconds and 29 replayed ones that agree, i reaches 29 and second 30 is
        // reported. The loop stops there, because later state builds on the state that already
        // differs.
        for (size_t i = 0; i < std::max(seconds.size(), recording.seconds.size()); ++i) {
            if (i >= seconds.size() || i >= recording.seconds.size() || seconds[i] != recording.seconds[i]) {
                result.differences.push_back("the game's state first differs at second " +
                                             std::to_string(i + 1) + " of play");
                break;
            }
        }
        Compare(recording.outcome, simulator->Watcher()->Finish(), result.differences);
    }
    std::filesystem::remove_all(scratch, ignored);
    return result;
}

} // namespace Lumberlane
