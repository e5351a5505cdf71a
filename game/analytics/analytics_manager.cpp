/*
 * Routes level reports from static calls to components on the manager's node. OnCreate fills the
 * shared static references that the reports depend on. Start and finish records go to the single
 * AppMetricaAnalyticsProvider, while progression steps go to the whole provider list.
 */
#include "game/analytics/analytics_manager.h"

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/analytics/analytics_provider.h"
#include "game/analytics/app_metrica_analytics_provider.h"

#include <string>

namespace Services::Analytics {

void AnalyticsManager::OnCreate() {
    _instance = this;
    _appMetricaAnalytics = GetNode().GetComponent<AppMetricaAnalyticsProvider>();
    // The list is static and may still hold the entries of an earlier manager.
    _providers.clear();
    for (AnalyticsProvider* provider : GetNode().GetComponents<AnalyticsProvider>()) {
        _providers.emplace_back(provider);
    }
    // A second loop, so the list is complete before the first Initialize runs.
    for (const auto& provider : _providers) {
        provider->Initialize();
    }
}

void AnalyticsManager::OnDestroy() {
    // Only the current manager clears the statics: if B was created after A, destroying A leaves
    // B's references working.
    if (_instance.Get() == this) {
        _instance.Reset();
        _appMetricaAnalytics.Reset();
        _providers.clear();
    }
}

// Logs the name of the dropped call and returns null, so callers need only skip the report.
AppMetricaAnalyticsProvider* AnalyticsManager::Provider(const char* call) {
    AppMetricaAnalyticsProvider* provider = _appMetricaAnalytics.Get();
    if (!provider) {
        Engine::Log::Error(std::string("AnalyticsManager.") + call +
                           ": no AppMetricaAnalyticsProvider on the analytics manager's node; not reported");
    }
    return provider;
}

void AnalyticsManager::TrackStartLevelProgression(const StartLevelProgressionData& data) {
    if (AppMetricaAnalyticsProvider* provider = Provider("TrackStartLevelProgression")) {
        provider->TrackStartLevelProgression(data);
    }
}

void AnalyticsManager::TrackFinishLevelProgression(const FinishLevelProgressionData& data) {
    if (AppMetricaAnalyticsProvider* provider = Provider("TrackFinishLevelProgression")) {
        provider->TrackFinishLevelProgression(data);
    }
}

void AnalyticsManager::TrackProgressionEvent(AnalyticsProgressionEventType type, int level) {
    for (const auto& provider : _providers) {
        // Entries that no longer resolve are passed over without an error.
        if (AnalyticsProvider* present = provider.Get()) {
            present->TrackProgressionEvent(type, level);
        }
    }
}

} // namespace Services::Analytics
