#pragma once

#include "engine/scene/component.h"
#include "game/analytics/attempts_info.h"
#include "game/analytics/fb_event_type.h"

#include <string>
#include <string_view>

namespace Services {

// The social network's app-event client as the game carries it: the app-event names and the device's
// attempt counter. The network's library is not part of the game, so nothing is reported anywhere: the
// reporting operations build what they would send and stop there.
class FacebookManager : public Engine::Component {
public:
    static constexpr std::string_view AttemptsData = "AttemptsData";

    // The app-event name of a type ("game_start", ...); empty for a value outside the enumeration.
    static std::string_view EventName(FbEventType eventType);

    static void SendEvent(FbEventType eventType);
    static void CharacterSelected(const std::string& gender);

    static Analytics::AttemptsInfo GetAttemptsInfo();
    static void SetAttemptsInfo(const Analytics::AttemptsInfo& info);
    static void OnLose(int goals);

    void Initialize() {}
    void GenderChanged() {}
    void LevelComplete(int /*level*/) {}
    void LogLevelCompleteExtendedEvent(int /*level*/, int /*goalsToComplete*/) {}
    void OnApplicationPause(bool /*paused*/) {}
};

} // namespace Services
