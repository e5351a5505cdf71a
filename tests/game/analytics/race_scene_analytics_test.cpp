/*
 * Plays one won race through the shipped race scene and compares the analytics it leaves on disk
 * with two exact JSON lines. The fixture registers a client whose sink writes into a temporary
 * folder, and the test loads the scene and installs the composition before it touches the manager
 * or the compiler. The compiler then supplies the data for each event and AnalyticsManager sends
 * it, start before finish.
 */
#include "game/levels/saved_store.h"
#include "log_capture.h"
#include "race_composition.h"
#include "shipped_content.h"
#include "test_scene.h"

#include "engine/platform/analytics_client.h"
#include "engine/platform/json_lines_analytics_sink.h"
#include "game/analytics/analytics_manager.h"
#include "game/analytics/levels_progression_compiler.h"
#include "game/analytics/shared_analytics_client.h"
#include "game/level/levels_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

using Services::Analytics::AnalyticsManager;
using Services::Analytics::LevelResult;
using Services::Analytics::LevelsProgressionСompiler;

// A file that cannot be opened gives an empty list, so a missing log shows up as a failed
// comparison. getline drops the line ends, and a final newline adds no empty entry.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The shipped race scene with the default sink writing into a fresh data folder.
class RaceSceneAnalytics : public TestSupport::SceneTest {
protected:
    RaceSceneAnalytics() {
        std::string pattern = "/tmp/lumberlane-analytics-XXXXXX";
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable string
        // and holds the real path only after the call.
        if (::mkdtemp(pattern.data()) == nullptr) {
            // A fatal ASSERT cannot be used in a constructor, hence the non-fatal failure.
            ADD_FAILURE() << "mkdtemp failed";
        }
        folder = pattern;
        client = std::make_unique<Engine::AnalyticsClient>(
            std::make_unique<Engine::JsonLinesAnalyticsSink>(folder));
        Services::Analytics::SetSharedAnalyticsClient(client.get());
    }
    ~RaceSceneAnalytics() override {
        // The shared pointer does not own the client, so it is cleared before the client is
        // destroyed. The folder goes last, and the error_code overload keeps a failed removal from
        // throwing out of the destructor.
        Services::Analytics::SetSharedAnalyticsClient(nullptr);
        client.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
    std::unique_ptr<Engine::AnalyticsClient> client;
    LevelsTest::SavedStore saved;
    TestSupport::ShippedContent content;
};

TEST_F(RaceSceneAnalytics, AWonFirstRaceWritesOneStartAndOneFinishLine) {
    TestSupport::LogCapture log;
    ASSERT_TRUE(content.assets.LoadScene("scenes/race.json", GetScene()))
        << (log.Errors().empty() ? "" : log.Errors()[0]);
    TestSupport::RaceComposition composition;
    ASSERT_TRUE(composition.Install(GetScene()));
    Level::LevelsManager* manager = composition.levelsManager;
    LevelsProgressionСompiler& compiler = *composition.compiler;

    manager->IncrementTotalGamesPlayed();
    ASSERT_TRUE(compiler.StartGame());
    AnalyticsManager::TrackStartLevelProgression(compiler.StartLevelProgressionData());
    Frames(150); // 3 s of racing
    // The level advances before the finish data is read, which is why the expected finish line
    // names level 2 and the start line level 1.
    manager->NextLevel();
    ASSERT_TRUE(compiler.FinishGame(LevelResult::Win, 1.0f));
    // The lambda runs on the spot and edits a copy; handing it back through the setter is what
    // makes the tracking call below read the rounded time.
    compiler.SetFinishLevelProgressionData([&] {
        auto data = compiler.FinishLevelProgressionData();
        EXPECT_NEAR(data.Time, 3.0f, 1e-4f);
        data.Time = 3.0f; // the sum of 150 frames is a few ulps off; the line below is then exact
        return data;
    }());
    AnalyticsManager::TrackFinishLevelProgression(compiler.FinishLevelProgressionData());

    EXPECT_EQ(
        Lines(folder / Engine::JsonLinesAnalyticsSink::FileName),
        (std::vector<std::string>{
            R"({"event":"level_start","params":{"level_number":1,"level_name":"Level_1","level_count":1,)"
            R"("level_diff":"Easy","level_loop":0,"level_random":false,"level_type":"Normal",)"
            R"("game_mode":"Classic"}})",
            R"({"event":"level_finish","params":{"level_number":2,"level_name":"Level_2","level_count":1,)"
            R"("level_diff":"Easy","level_loop":0,"level_random":false,"level_type":"Normal",)"
            R"("game_mode":"Classic","result":"Win","time":3.0,"progress":1.0,"continue":0}})"}));
    EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
}

} // namespace
