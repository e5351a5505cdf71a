#pragma once

#include "engine/scene/component.h"
#include "game/analytics/analytics_progression_event_type.h"

namespace Services::Analytics {

// An extension point for further analytics services on the analytics manager's node: each is initialized
// when the manager is created and told of progression steps. The game ships none.
class AnalyticsProvider : public Engine::Component {
public:
    virtual void Initialize() = 0;
    virtual void TrackProgressionEvent(AnalyticsProgressionEventType type, int level) = 0;
};

} // namespace Services::Analytics
