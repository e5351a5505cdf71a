/*
 * Holds one process-wide pointer without owning it; setting another does not delete the client it
 * replaces.
 */
#include "game/analytics/shared_analytics_client.h"

namespace Services::Analytics {

namespace {
Engine::AnalyticsClient* sharedClient = nullptr;
} // namespace

Engine::AnalyticsClient* SharedAnalyticsClient() {
    return sharedClient;
}

void SetSharedAnalyticsClient(Engine::AnalyticsClient* client) {
    sharedClient = client;
}

} // namespace Services::Analytics
