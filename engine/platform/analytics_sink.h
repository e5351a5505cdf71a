#pragma once

#include "engine/platform/analytics_event.h"

#include <span>

namespace Engine {

// Where an analytics client delivers its buffered events: a file for a pipeline, a service client, or a
// recorder in tests.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;

    // Delivers the events in order. False when they could not be delivered; the client keeps them and
    // offers them again on its next send.
    virtual bool Deliver(std::span<const AnalyticsEvent> events) = 0;
};

} // namespace Engine
