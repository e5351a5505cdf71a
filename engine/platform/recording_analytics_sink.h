#pragma once

#include "engine/platform/analytics_sink.h"

#include <cstddef>
#include <vector>

namespace Engine {

// Keeps every delivered event in memory, for tests and headless runs. Can be told to refuse deliveries to
// exercise a client's retry.
class RecordingAnalyticsSink : public AnalyticsSink {
public:
    bool Deliver(std::span<const AnalyticsEvent> events) override {
        ++_deliveries;
        if (!_accepting) {
            return false;
        }
        _events.insert(_events.end(), events.begin(), events.end());
        return true;
    }

    const std::vector<AnalyticsEvent>& Events() const { return _events; }
    // Calls of Deliver, refused ones included.
    std::size_t Deliveries() const { return _deliveries; }
    void SetAccepting(bool accepting) { _accepting = accepting; }

private:
    std::vector<AnalyticsEvent> _events;
    std::size_t _deliveries = 0;
    bool _accepting = true;
};

} // namespace Engine
