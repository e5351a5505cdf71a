/*
 * Converts level records into named parameter lists and passes them to the shared analytics
 * client. Both Track methods build their list first and then go through Report, the one place that
 * touches the client. The keys and their order form the reported format, so edits here change what
 * the service receives.
 */
#include "game/analytics/app_metrica_analytics_provider.h"

#include "engine/core/log.h"
#include "engine/platform/analytics_client.h"
#include "game/analytics/shared_analytics_client.h"

#include <string>
#include <utility>

namespace Services::Analytics {

void AppMetricaAnalyticsProvider::TrackStartLevelProgression(const StartLevelProgressionData& data) {
    Report(LevelStartEvent, StartParams(data));
}

void AppMetricaAnalyticsProvider::TrackFinishLevelProgression(const FinishLevelProgressionData& data) {
    Report(LevelFinishEvent, FinishParams(data));
}

Engine::AnalyticsParams AppMetricaAnalyticsProvider::StartParams(const StartLevelProgressionData& data) {
    return {
        {"level_number", data.LevelNumber},     {"level_name", data.LevelName},
        {"level_count", data.TotalGamesPlayed}, {"level_diff", data.LevelDifficult},
        {"level_loop", data.LevelLoop},         {"level_random", data.LevelRandom},
        {"level_type", data.LevelType},         {"game_mode", data.GameMode},
    };
}

Engine::AnalyticsParams AppMetricaAnalyticsProvider::FinishParams(const FinishLevelProgressionData& data) {
    // The finish record is also a start record, so its event opens with the same eight parameters
    // and appends four of its own. A parameter added to StartParams therefore appears in both
    // events.
    Engine::AnalyticsParams params = StartParams(data);
    params.push_back({"result", data.LevelResult});
    params.push_back({"time", static_cast<double>(data.Time)});
    params.push_back({"progress", static_cast<double>(data.Progress)});
    params.push_back({"continue", data.Continue});
    return params;
}

void AppMetricaAnalyticsProvider::Report(std::string_view name, Engine::AnalyticsParams params) {
    Engine::AnalyticsClient* client = SharedAnalyticsClient();
    // Without a client the event is dropped with an error; it is not queued for later.
    if (!client) {
        Engine::Log::Error("AppMetricaAnalyticsProvider: no analytics client; \"" + std::string(name) +
                           "\" is not reported");
        return;
    }
    client->ReportEvent(std::string(name), std::move(params));
    // Send follows ReportEvent so that the event just buffered is part of what goes out.
    client->Send();
}

} // namespace Services::Analytics
