#pragma once

#include "engine/platform/analytics_event.h"
#include "engine/platform/analytics_sink.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Buffers reported events and hands them to its sink on Send, and once more when it is destroyed so a
// shutdown loses nothing reported. Events a sink could not take stay buffered for the next Send; the
// buffer holds at most MaxPendingEvents, dropping the oldest (with a warning) beyond that.
class AnalyticsClient {
public:
    static constexpr std::size_t MaxPendingEvents = 1000;

    explicit AnalyticsClient(std::unique_ptr<AnalyticsSink> sink);
    ~AnalyticsClient();
    AnalyticsClient(const AnalyticsClient&) = delete;
    AnalyticsClient& operator=(const AnalyticsClient&) = delete;

    // Buffers one event. An event without a name is refused with an error.
    void ReportEvent(std::string name, AnalyticsParams params);
    // Delivers the buffered events to the sink, in the order they were reported.
    void Send();

    std::size_t PendingCount() const { return _pending.size(); }
    AnalyticsSink& Sink() { return *_sink; }

private:
    std::unique_ptr<AnalyticsSink> _sink;
    std::vector<AnalyticsEvent> _pending;
};

} // namespace Engine
