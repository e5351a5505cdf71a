/*
 * Follows analytics events from the client's buffer to a sink and on into a JSON lines file.
 * AnalyticsClient collects events until Send, hands them to its sink and drops them from the
 * buffer only once the sink has accepted them. The client tests use a recording sink that can be
 * told to refuse; the file tests compare the exact text that JsonLinesAnalyticsSink writes,
 * including after a damaged last line and when the file cannot be opened.
 */
#include "engine/platform/analytics_client.h"
#include "engine/platform/json_lines_analytics_sink.h"
#include "engine/platform/recording_analytics_sink.h"

#include "support/log_capture.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

namespace {

using Engine::AnalyticsClient;
using Engine::AnalyticsEvent;
using Engine::AnalyticsParams;
using Engine::JsonLinesAnalyticsSink;
using Engine::RecordingAnalyticsSink;

// The order of the entries matters: the file test expects the parameters in the JSON in exactly
// this order.
AnalyticsParams StartParams() {
    return {{"level_number", 1},      {"level_name", "Level_1"}, {"level_count", 1},
            {"level_diff", "Easy"},   {"level_loop", 0},         {"level_random", false},
            {"level_type", "Normal"}, {"game_mode", "Classic"}};
}

TEST(AnalyticsParams, StringLiteralsStayTextAndNumbersKeepTheirKind) {
    AnalyticsParams params = {{"s", "Level_1"}, {"b", false}, {"i", 3}, {"f", 0.5f}, {"d", 0.25}};
    // A string literal is a pointer, which C++ can also convert to bool, so a value type that
    // allowed this would store true instead of the text. Floats are widened to double.
    EXPECT_TRUE(std::holds_alternative<std::string>(params[0].value));
    EXPECT_TRUE(std::holds_alternative<bool>(params[1].value));
    EXPECT_TRUE(std::holds_alternative<int>(params[2].value));
    EXPECT_TRUE(std::holds_alternative<double>(params[3].value));
    EXPECT_TRUE(std::holds_alternative<double>(params[4].value));
}

TEST(AnalyticsClient, BuffersUntilSendAndDeliversInReportOrder) {
    auto owned = std::make_unique<RecordingAnalyticsSink>();
    // The reference is taken before the pointer moves into the client, which owns the sink from
    // then on. It stays valid while the client lives.
    RecordingAnalyticsSink& sink = *owned;
    AnalyticsClient client(std::move(owned));
    client.ReportEvent("level_start", StartParams());
    client.ReportEvent("level_finish", {{"result", "Lose"}, {"progress", 0.5f}});
    EXPECT_TRUE(sink.Events().empty());
    EXPECT_EQ(client.PendingCount(), 2u);

    client.Send();
    ASSERT_EQ(sink.Events().size(), 2u);
    EXPECT_EQ(sink.Events()[0], (AnalyticsEvent{"level_start", StartParams()}));
    EXPECT_EQ(sink.Events()[1].name, "level_finish");
    EXPECT_EQ(client.PendingCount(), 0u);
    client.Send();
    EXPECT_EQ(sink.Deliveries(), 1u) << "an empty buffer is not delivered";
}

TEST(AnalyticsClient, KeepsEventsASinkRefusedAndOffersThemAgain) {
    auto owned = std::make_unique<RecordingAnalyticsSink>();
    RecordingAnalyticsSink& sink = *owned;
    AnalyticsClient client(std::move(owned));
    sink.SetAccepting(false);
    client.ReportEvent("first", {});
    client.Send();
    // The refused event must still be pending. The next Send then offers it ahead of the newer
    // one, so report order survives a failure.
    EXPECT_EQ(client.PendingCount(), 1u);
    sink.SetAccepting(true);
    client.ReportEvent("second", {});
    client.Send();
    ASSERT_EQ(sink.Events().size(), 2u);
    EXPECT_EQ(sink.Events()[0].name, "first");
    EXPECT_EQ(sink.Events()[1].name, "second");
}

TEST(AnalyticsClient, DropsTheOldestBeyondTheBufferBoundAndRefusesNamelessEvents) {
    auto owned = std::make_unique<RecordingAnalyticsSink>();
    RecordingAnalyticsSink& sink = *owned;
    AnalyticsClient client(std::move(owned));
    TestSupport::LogCapture log;
    client.ReportEvent("", {{"k", 1}});
    EXPECT_EQ(log.Errors().size(), 1u);
    // Runs to MaxPendingEvents inclusive, one event more than fits. That pushes out exactly e0, so
    // the buffer is full, there is one warning naming e0, and e1 is the first delivered.
    for (std::size_t i = 0; i <= AnalyticsClient::MaxPendingEvents; ++i) {
        client.ReportEvent(std::string("e").append(std::to_string(i)), {});
    }
    EXPECT_EQ(client.PendingCount(), AnalyticsClient::MaxPendingEvents);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("\"e0\""), std::string::npos);
    client.Send();
    EXPECT_EQ(sink.Events().front().name, "e1");
}

TEST(JsonLinesAnalyticsSink, AppendsOneOrderedLinePerEventOnEachSendAndAtShutdown) {
    PlatformTests::TempFolder temp;
    const auto folder = temp.Path() / "data";
    const auto file = folder / "analytics.jsonl";
    const std::string startLine =
        R"({"event":"level_start","params":{"level_number":1,"level_name":"Level_1","level_count":1,)"
        R"("level_diff":"Easy","level_loop":0,"level_random":false,"level_type":"Normal","game_mode":"Classic"}})"
        "\n";
    {
        // The inner block ends the client's life: the two events reported after the only Send
        // reach the file when the client is destroyed.
        AnalyticsClient client(std::make_unique<JsonLinesAnalyticsSink>(folder));
        client.ReportEvent("level_start", StartParams());
        EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written before a send";
        client.Send();
        EXPECT_EQ(PlatformTests::ReadFile(file), startLine);

        AnalyticsParams finish = StartParams();
        finish.push_back({"result", "Lose"});
        finish.push_back({"time", 12.3f});
        finish.push_back({"progress", 0.5f});
        finish.push_back({"continue", 0});
        client.ReportEvent("level_finish", finish);
        // JSON has no NaN, so it becomes null, and the quote inside the text is escaped. In the
        // line before, 12.3f must read 12.3, although widened to double it is about 12.30000019.
        client.ReportEvent(
            "odd", {{"ratio", 0.1}, {"nan", std::numeric_limits<double>::quiet_NaN()}, {"quote", "a\"b"}});
    }
    const std::string finishLine =
        R"({"event":"level_finish","params":{"level_number":1,"level_name":"Level_1","level_count":1,)"
        R"("level_diff":"Easy","level_loop":0,"level_random":false,"level_type":"Normal","game_mode":"Classic",)"
        R"("result":"Lose","time":12.3,"progress":0.5,"continue":0}})"
        "\n";
    const std::string oddLine = R"({"event":"odd","params":{"ratio":0.1,"nan":null,"quote":"a\"b"}})"
                                "\n";
    EXPECT_EQ(PlatformTests::ReadFile(file), startLine + finishLine + oddLine);
}

TEST(JsonLinesAnalyticsSink, StartsOnAFreshLineAfterALineCutShortByAKill) {
    PlatformTests::TempFolder temp;
    // Leaves a record without its closing line break. The sink must add one before its own record,
    // so the torn text spoils only its own line.
    PlatformTests::WriteFile(temp.Path() / "analytics.jsonl", R"({"event":"level_start","par)");
    JsonLinesAnalyticsSink sink(temp.Path());
    AnalyticsEvent event{"level_start", {{"level_number", 2}}};
    ASSERT_TRUE(sink.Deliver({&event, 1}));
    EXPECT_EQ(
        PlatformTests::ReadFile(sink.FilePath()),
        "{\"event\":\"level_start\",\"par\n{\"event\":\"level_start\",\"params\":{\"level_number\":2}}\n");
}

TEST(JsonLinesAnalyticsSink, AnUnwritableFileIsReportedAndTheEventsStayWithTheClient) {
    PlatformTests::TempFolder temp;
    // A folder with the file's name makes opening the file fail on any account, without touching
    // permissions.
    std::filesystem::create_directory(temp.Path() / "analytics.jsonl");
    TestSupport::LogCapture log;
    AnalyticsClient client(std::make_unique<JsonLinesAnalyticsSink>(temp.Path()));
    client.ReportEvent("level_start", {});
    client.Send();
    EXPECT_EQ(client.PendingCount(), 1u);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("analytics.jsonl"), std::string::npos);
    // The client still holds the event and sends again when it is destroyed, after this line; by
    // then the path is free.
    std::filesystem::remove(temp.Path() / "analytics.jsonl");
}

} // namespace
