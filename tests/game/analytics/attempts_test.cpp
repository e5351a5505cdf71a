/*
 * Exercises the saved record of attempts, goals and time that two manager classes share through
 * one key of the store. A loss reads the record, adds to it and writes it back as JSON, and
 * completing a level writes zeros. The tests often write through one class and read through the
 * other, which works only while the key and format agree. The last test covers the names of the
 * app events.
 */
#include "game/analytics/analytics_manager_old.h"
#include "game/analytics/attempts_counter.h"
#include "game/analytics/facebook_manager.h"

#include "game/levels/saved_store.h"
#include "log_capture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Services::FacebookManager;
using Services::Analytics::AnalyticsManagerOld;
using Services::Analytics::AttemptsInfo;

bool IsZero(const AttemptsInfo& info) {
    return info.Attempts == 0 && info.Goals == 0 && info.CompleteTime == 0.0f;
}

TEST(Attempts, RecordRoundTripsUnderItsKeyWithTheFieldsInOrder) {
    LevelsTest::SavedStore saved;
    EXPECT_EQ(AnalyticsManagerOld::AttemptsData, "AttemptsData");
    EXPECT_EQ(FacebookManager::AttemptsData, "AttemptsData");

    AnalyticsManagerOld::SetAttemptsInfo({4, 7, 12.5f});
    EXPECT_EQ(saved.Text("AttemptsData"), R"({"Attempts":4,"Goals":7,"CompleteTime":12.5})");
    // The store is reopened between the write and the read, so the values have to come back from
    // what was saved.
    saved.Reopen();
    const AttemptsInfo read = FacebookManager::GetAttemptsInfo();
    EXPECT_EQ(read.Attempts, 4);
    EXPECT_EQ(read.Goals, 7);
    EXPECT_EQ(read.CompleteTime, 12.5f);
}

TEST(Attempts, MissingEmptyOrUnreadableTextIsARecordOfZeros) {
    struct Case {
        const char* text;
        bool warns;
    };
    // A null text means the key was never written. That and an empty text are normal and silent;
    // text that cannot be read as a record gives zeros and one warning.
    const Case cases[] = {
        {nullptr, false},
        {"", false},
        {"{not json", true},
        {"[1, 2]", true},
        {R"({"Attempts": "three"})", true},
        {R"({"Attempts": 99999999999})", true}, // does not fit an int
        {R"({"Goals": 1.5})", true},
    };
    for (const Case& c : cases) {
        // Each case has its own store, so the loss recorded at the end of one does not reach the
        // next.
        LevelsTest::SavedStore saved;
        if (c.text) {
            saved.Put("AttemptsData", c.text);
        }
        // Capture starts after the text is stored, so the count covers the read alone.
        TestSupport::LogCapture log;
        EXPECT_TRUE(IsZero(AnalyticsManagerOld::GetAttemptsInfo())) << (c.text ? c.text : "(none)");
        EXPECT_EQ(log.Warnings().size(), c.warns ? 1u : 0u) << (c.text ? c.text : "(none)");

        // A loss on top of unreadable text counts from zeros and replaces the text with a valid
        // record: one attempt, three goals.
        FacebookManager::OnLose(3);
        const AttemptsInfo after = FacebookManager::GetAttemptsInfo();
        EXPECT_EQ(after.Attempts, 1);
        EXPECT_EQ(after.Goals, 3);
    }
}

TEST(Attempts, LossesAddUpAndACompletedLevelStartsAgain) {
    LevelsTest::SavedStore saved;
    AnalyticsManagerOld::OnLose(3);
    // The second loss goes through the other class and still adds to the same record: 1 + 1
    // attempts and 3 + 2 goals.
    FacebookManager::OnLose(2);
    AnalyticsManagerOld::SaveCompleteTime(1.5f);
    AnalyticsManagerOld::SaveCompleteTime(2.0f);
    AttemptsInfo info = AnalyticsManagerOld::GetAttemptsInfo();
    EXPECT_EQ(info.Attempts, 2);
    EXPECT_EQ(info.Goals, 5);
    EXPECT_FLOAT_EQ(info.CompleteTime, 3.5f);

    AnalyticsManagerOld::LevelComplete(4, 10);
    EXPECT_TRUE(IsZero(AnalyticsManagerOld::GetAttemptsInfo()));
    // The record is written with zeros rather than removed, and neither argument of LevelComplete
    // ends up in it.
    EXPECT_EQ(saved.Text("AttemptsData"), R"({"Attempts":0,"Goals":0,"CompleteTime":0.0})");
}

TEST(Attempts, SumsStopAtTheLargestIntInsteadOfWrapping) {
    LevelsTest::SavedStore saved;
    // Attempts is already at the largest int, and Goals is 7 below it, so adding 1 and 100 would
    // overflow both.
    AnalyticsManagerOld::SetAttemptsInfo({2147483647, 2147483640, 0.0f});
    AnalyticsManagerOld::OnLose(100);
    const AttemptsInfo info = AnalyticsManagerOld::GetAttemptsInfo();
    EXPECT_EQ(info.Attempts, 2147483647);
    EXPECT_EQ(info.Goals, 2147483647);
}

TEST(Attempts, WithoutAStoreReadsZerosAndWritesNothing) {
    // No SavedStore is created in this test. Reading is silent and the loss logs once, so one
    // error is the total for both calls.
    TestSupport::LogCapture log;
    EXPECT_TRUE(IsZero(AnalyticsManagerOld::GetAttemptsInfo()));
    AnalyticsManagerOld::OnLose(1);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(AppEvents, EveryTypeHasItsName) {
    using Services::FbEventType;
    const std::pair<FbEventType, const char*> names[] = {
        {FbEventType::StartGame, "game_start"},     {FbEventType::LevelComplete, "level_achieved"},
        {FbEventType::BannerShown, "banner_shown"}, {FbEventType::InterstitialShown, "ad_shown_interstitial"},
        {FbEventType::OmcShown, "omc_shown"},
    };
    for (const auto& [type, name] : names) {
        EXPECT_EQ(FacebookManager::EventName(type), name);
    }
    // Values without a name give an empty string instead of reading past the known names.
    EXPECT_EQ(FacebookManager::EventName(static_cast<FbEventType>(5)), "");
    EXPECT_EQ(FacebookManager::EventName(static_cast<FbEventType>(-1)), "");
}

} // namespace
