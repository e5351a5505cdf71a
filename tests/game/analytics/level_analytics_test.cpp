/*
 * Follows level reports from the race's state through the compiler, the manager and the provider
 * into a recording client. The compiler turns the level manager's current level, the count of
 * races and the elapsed game time into a start or finish record, and the analytics manager sends
 * it as an event with ordered parameters. Order matters: the race is counted before the start is
 * compiled, and a win moves to the next level before the finish is compiled. The later tests
 * remove one link at a time and check the message that results.
 */
#include "analytics_recorder.h"
#include "game/levels/level_catalogue.h"
#include "game/levels/saved_store.h"
#include "log_capture.h"
#include "test_scene.h"

#include "engine/content/container.h"
#include "engine/time/time.h"
#include "game/analytics/analytics_manager.h"
#include "game/analytics/app_metrica_analytics_provider.h"
#include "game/analytics/levels_progression_compiler.h"
#include "game/level/levels_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::AnalyticsEvent;
using Engine::AnalyticsParams;
using Services::Analytics::AnalyticsManager;
using Services::Analytics::AppMetricaAnalyticsProvider;
using Services::Analytics::LevelResult;
using Services::Analytics::LevelsProgressionСompiler;

// A first install: two locations of one level each, the second one Hard and a Boss; the compiler is
// wired to the manager by the container as the composition root does it.
class LevelAnalytics : public TestSupport::SceneTest {
protected:
    LevelAnalytics() {
        // The second location is made different in difficulty and type, so a report about it
        // cannot be mistaken for one about the first.
        catalogue.Template(1, 0)->difficult = Level::LevelDifficult::Hard;
        catalogue.Template(1, 0)->type = Level::LevelType::Boss;
        manager = GetScene().CreateNode("Levels")->AddComponent<Level::LevelsManager>(catalogue.settings);
        Engine::Node* analytics = GetScene().CreateNode("Analytics");
        analytics->AddComponent<AppMetricaAnalyticsProvider>(); // there before the manager is created
        analytics->AddComponent<AnalyticsManager>();
        // The level manager is bound before Install, which is where the compiler gets it.
        container.Bind(*manager);
        compiler = &container.BindNew<LevelsProgressionСompiler>();
        EXPECT_TRUE(container.Install(GetScene()));
    }

    // The race state's part: count the race, compile, report.
    void StartRace() {
        // Counting comes first, so the first race is reported with a level_count of 1 rather than
        // 0.
        manager->IncrementTotalGamesPlayed();
        ASSERT_TRUE(compiler->StartGame());
        AnalyticsManager::TrackStartLevelProgression(compiler->StartLevelProgressionData());
    }
    // Does not advance the level itself; a test of a win calls NextLevel beforehand.
    void FinishRace(LevelResult result, float progress) {
        ASSERT_TRUE(compiler->FinishGame(result, progress));
        AnalyticsManager::TrackFinishLevelProgression(compiler->FinishLevelProgressionData());
    }

    // Parameters are compared as a sequence, so the order here is part of what is checked.
    static AnalyticsParams Common(int number, int count, const char* diff, int loop, const char* type) {
        return {{"level_number", number},
                {"level_name", "Level_" + std::to_string(number)},
                {"level_count", count},
                {"level_diff", std::string(diff)},
                {"level_loop", loop},
                {"level_random", false},
                {"level_type", std::string(type)},
                {"game_mode", std::string("Classic")}};
    }
    static AnalyticsParams Finish(AnalyticsParams common, const char* result, float time, float progress) {
        common.push_back({"result", std::string(result)});
        // The time is widened from float, so the expected double carries the float's rounding:
        // 1.2f does not become exactly 1.2.
        common.push_back({"time", static_cast<double>(time)});
        common.push_back({"progress", static_cast<double>(progress)});
        common.push_back({"continue", 0});
        return common;
    }

    // Declared ahead of the catalogue, so the store and the recorder are in place before the
    // constructor body creates the components.
    LevelsTest::SavedStore saved;
    AnalyticsTest::AnalyticsRecorder recorder;
    LevelsTest::LevelCatalogue catalogue{GetScene(), {1, 1}};
    Level::LevelsManager* manager;
    Engine::Container container;
    LevelsProgressionСompiler* compiler;
};

TEST_F(LevelAnalytics, TheFirstRaceAfterInstallationStartsLevelOne) {
    StartRace();

    // No frame runs between the report and this check, so delivery must happen within the call.
    ASSERT_EQ(recorder.delivered.size(), 1u) << "reported and sent at once";
    EXPECT_EQ(recorder.delivered[0], (AnalyticsEvent{"level_start", Common(1, 1, "Easy", 0, "Normal")}));
    EXPECT_EQ(recorder.Client().PendingCount(), 0u);
}

TEST_F(LevelAnalytics, EveryParameterHasItsType) {
    StartRace();
    Frames(10);
    FinishRace(LevelResult::Lose, 0.25f);
    ASSERT_EQ(recorder.delivered.size(), 2u);
    // Variant alternatives: int 0, double 1, bool 2, string 3.
    const std::vector<std::pair<std::string, size_t>> expected = {
        {"level_number", 0}, {"level_name", 3},   {"level_count", 0}, {"level_diff", 3},
        {"level_loop", 0},   {"level_random", 2}, {"level_type", 3},  {"game_mode", 3},
        {"result", 3},       {"time", 1},         {"progress", 1},    {"continue", 0}};
    const AnalyticsParams& finish = recorder.delivered[1].params;
    ASSERT_EQ(finish.size(), expected.size());
    // The lengths are asserted equal first, so indexing both lists with one counter stays in
    // range.
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(finish[i].key, expected[i].first);
        EXPECT_EQ(finish[i].value.index(), expected[i].second) << finish[i].key;
    }
    const AnalyticsParams& start = recorder.delivered[0].params;
    ASSERT_EQ(start.size(), 8u);
    // The finish event begins with the start event's eight parameters unchanged, because a loss
    // leaves the current level and the race count as they were.
    EXPECT_TRUE(std::equal(start.begin(), start.end(), finish.begin()));
}

TEST_F(LevelAnalytics, ALossReportsScaledTimeSinceTheStartAndTheProgressReached) {
    Frames(50); // a second in the menu does not count
    StartRace();
    Frames(100); // 2 s
    // At half scale each 0.02 s frame adds 0.01 s of game time, so these 100 frames count for 1 s
    // and the total is 2 + 1.
    Engine::Time::SetTimeScale(0.5f);
    Frames(100); // 2 s of real time, 1 s of game time
    // The scale is static, so it is restored before the assertions, which can end the test early.
    Engine::Time::SetTimeScale(1.0f);
    FinishRace(LevelResult::Lose, 0.5f);

    ASSERT_EQ(recorder.delivered.size(), 2u);
    const AnalyticsEvent& finish = recorder.delivered[1];
    EXPECT_EQ(finish.name, "level_finish");
    EXPECT_EQ(finish.params, Finish(Common(1, 1, "Easy", 0, "Normal"), "Lose", 3.0f, 0.5f));
    // Index 9 is the time: eight common parameters come first, then the result.
    const double time = std::get<double>(finish.params[9].value);
    EXPECT_NEAR(time, 3.0, 1e-4) << "slow motion counts slower than the 4 s that passed";
}

TEST_F(LevelAnalytics, AWinReportsTheLevelThatFollowsWithTheRaceJustWon) {
    StartRace();
    Frames(60);
    manager->NextLevel(); // the completion state advances first
    FinishRace(LevelResult::Win, 1.0f);

    ASSERT_EQ(recorder.delivered.size(), 2u);
    AnalyticsParams finish = recorder.delivered[1].params;
    ASSERT_EQ(finish.size(), 12u);
    // Sixty frames of 0.02 s make 1.2 s, checked with a tolerance before the value is replaced for
    // the exact comparison.
    EXPECT_NEAR(std::get<double>(finish[9].value), 1.2, 1e-4);
    finish[9].value = static_cast<double>(1.2f); // the frames' sum of 0.02 s steps is not exactly 1.2
    // The number, difficulty and type belong to the second level, but the count is still 1 because
    // no second race has started.
    EXPECT_EQ(finish, Finish(Common(2, 1, "Hard", 0, "Boss"), "Win", 1.2f, 1.0f));
}

TEST_F(LevelAnalytics, LeavingInTheMenuBeforeAnyRaceMeasuresFromStartUp) {
    Frames(25);
    FinishRace(LevelResult::Leave, 0.0f);
    ASSERT_EQ(recorder.delivered.size(), 1u);
    // The count is 0 since no race was counted, and 25 frames of 0.02 s give the 0.5 s.
    EXPECT_EQ(recorder.delivered[0].params, Finish(Common(1, 0, "Easy", 0, "Normal"), "Leave", 0.5f, 0.0f));
}

TEST_F(LevelAnalytics, NothingIsCompiledWithoutTheLevelManagerOrItsLevel) {
    StartRace();
    // Plain auto makes a copy, so the comparison at the end does not look at the same object
    // twice.
    const auto lastStart = compiler->StartLevelProgressionData().LevelName;

    // Two different gaps are tested in turn: a manager without a level, then no manager at all.
    manager->SetInfo(nullptr);
    TestSupport::LogCapture log;
    EXPECT_FALSE(compiler->FinishGame(LevelResult::Leave, 0.0f));
    GetScene().Destroy(&manager->GetNode());
    // A frame passes after Destroy so that the node is gone before the compiler is asked again.
    Frame();
    EXPECT_FALSE(compiler->StartGame());
    EXPECT_EQ(
        log.Warnings(),
        (std::vector<std::string>{
            "LevelsProgressionСompiler.FinishGame: the level manager has no current level; nothing compiled",
            "LevelsProgressionСompiler.StartGame: no level manager; nothing compiled"}));
    EXPECT_EQ(compiler->StartLevelProgressionData().LevelName, lastStart) << "the last record stays";
    // Both attempts failed before a finish record was filled, so its result is still empty.
    EXPECT_EQ(compiler->FinishLevelProgressionData().LevelResult, "");
}

TEST_F(LevelAnalytics, ReportsWithoutTheProviderOrTheClientAreDroppedWithAnError) {
    struct Case {
        const char* name;
        bool removeProvider;
        bool removeClient;
        const char* error;
    };
    // The client case has to come first: the provider removed by the second case is not put back,
    // while the client is.
    const Case cases[] = {
        {"client", false, true,
         "AppMetricaAnalyticsProvider: no analytics client; \"level_start\" is not reported"},
        {"provider", true, false,
         "AnalyticsManager.TrackStartLevelProgression: no AppMetricaAnalyticsProvider on the analytics "
         "manager's node; not reported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Node* node = GetScene().Find("Analytics");
        if (c.removeProvider) {
            GetScene().Destroy(node->GetComponent<AppMetricaAnalyticsProvider>());
            Frame();
        }
        if (c.removeClient) {
            Services::Analytics::SetSharedAnalyticsClient(nullptr);
        }
        TestSupport::LogCapture log;
        AnalyticsManager::TrackStartLevelProgression(compiler->StartLevelProgressionData());
        // Exactly one error is expected, so the part that finds the gap reports it and the others
        // stay quiet.
        EXPECT_EQ(log.Errors(), std::vector<std::string>{c.error});
        EXPECT_TRUE(recorder.delivered.empty());
        // Puts the recorder's client back, so the next case lacks nothing but the provider.
        Services::Analytics::SetSharedAnalyticsClient(&recorder.Client());
    }
}

TEST_F(LevelAnalytics, ADestroyedManagerLeavesNoProviderBehind) {
    GetScene().Destroy(GetScene().Find("Analytics"));
    Frame();
    TestSupport::LogCapture log;
    // The call is static and still works after the manager's node is destroyed: it logs an error
    // and sends nothing.
    AnalyticsManager::TrackFinishLevelProgression(compiler->FinishLevelProgressionData());
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(recorder.delivered.empty());
}

} // namespace
