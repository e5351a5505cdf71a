#pragma once

#include "engine/platform/analytics_event.h"
#include "engine/scene/component.h"
#include "game/analytics/finish_level_progression_data.h"
#include "game/analytics/start_level_progression_data.h"

#include <string_view>

namespace Services::Analytics {

// Turns the level progression records into the events "level_start" and "level_finish" of the analytics
// service: the parameters in their fixed order, reported to the service's shared instance, which is then
// asked to send what it has buffered at once. Nothing the service answers is read.
class AppMetricaAnalyticsProvider : public Engine::Component {
public:
    static constexpr std::string_view LevelStartEvent = "level_start";
    static constexpr std::string_view LevelFinishEvent = "level_finish";

    void TrackStartLevelProgression(const StartLevelProgressionData& data);
    void TrackFinishLevelProgression(const FinishLevelProgressionData& data);

    // The parameters of each event, in the order they are reported.
    static Engine::AnalyticsParams StartParams(const StartLevelProgressionData& data);
    static Engine::AnalyticsParams FinishParams(const FinishLevelProgressionData& data);

private:
    static void Report(std::string_view name, Engine::AnalyticsParams params);
};

} // namespace Services::Analytics
