#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/analytics/analytics_progression_event_type.h"
#include "game/analytics/finish_level_progression_data.h"
#include "game/analytics/start_level_progression_data.h"

#include <vector>

namespace Services::Analytics {

class AnalyticsProvider;
class AppMetricaAnalyticsProvider;

// The static entry point the game flow reports level analytics through. When created it finds the
// providers on its own node; the statics are cleared when it is destroyed, and a report made while no
// AppMetricaAnalyticsProvider is present is dropped with an error.
class AnalyticsManager : public Engine::Component {
public:
    static void TrackStartLevelProgression(const StartLevelProgressionData& data);
    static void TrackFinishLevelProgression(const FinishLevelProgressionData& data);
    // Tells every AnalyticsProvider on the manager's node, in order.
    static void TrackProgressionEvent(AnalyticsProgressionEventType type, int level);

    void OnCreate() override;
    void OnDestroy() override;

private:
    static AppMetricaAnalyticsProvider* Provider(const char* call);

    static inline Engine::Ref<AnalyticsManager> _instance;
    static inline Engine::Ref<AppMetricaAnalyticsProvider> _appMetricaAnalytics;
    static inline std::vector<Engine::Ref<AnalyticsProvider>> _providers;
};

} // namespace Services::Analytics
