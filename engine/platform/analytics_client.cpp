/*
 * Queues named events in memory and passes the whole queue to the sink, emptying it only after the
 * sink accepts.
 */
#include "engine/platform/analytics_client.h"

#include "engine/core/log.h"

namespace Engine {

AnalyticsClient::AnalyticsClient(std::unique_ptr<AnalyticsSink> sink) : _sink(std::move(sink)) {}

AnalyticsClient::~AnalyticsClient() {
    // The members are still alive here; events the sink refuses now are lost with the queue.
    Send();
}

void AnalyticsClient::ReportEvent(std::string name, AnalyticsParams params) {
    if (name.empty()) {
        Log::Error("analytics: refused an event without a name");
        return;
    }
    // With 1000 events waiting, the front one goes before the new one is added, so the cap holds.
    if (_pending.size() >= MaxPendingEvents) {
        Log::Warning("analytics: " + std::to_string(MaxPendingEvents) +
                     " events are waiting for delivery; dropped the oldest, \"" + _pending.front().name +
                     "\"");
        _pending.erase(_pending.begin());
    }
    _pending.push_back(AnalyticsEvent{std::move(name), std::move(params)});
}

void AnalyticsClient::Send() {
    if (_pending.empty() || !_sink) {
        return;
    }
    if (_sink->Deliver(_pending)) {
        _pending.clear();
    }
}

} // namespace Engine
