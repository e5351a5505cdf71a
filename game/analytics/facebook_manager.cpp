/*
 * Turns event types into app-event names and forwards the attempt counters to AttemptsCounter,
 * which does the counting. Nothing is kept here, so the calls work in any order.
 */
#include "game/analytics/facebook_manager.h"

#include "game/analytics/attempts_counter.h"

#include <array>
#include <map>

namespace Services {

namespace {

// Indexed by the number of the FbEventType value, so the order must follow the enumeration:
// BannerShown is 2 and gives the third entry.
constexpr std::array<std::string_view, 5> EventNames = {
    "game_start",            // StartGame
    "level_achieved",        // LevelComplete
    "banner_shown",          // BannerShown
    "ad_shown_interstitial", // InterstitialShown
    "omc_shown",             // OmcShown
};

} // namespace

std::string_view FacebookManager::EventName(FbEventType eventType) {
    const auto index = static_cast<int32_t>(eventType);
    // Catches values cast from outside the enumeration, such as -1 or 5, before they index the
    // array.
    if (index < 0 || index >= static_cast<int32_t>(EventNames.size())) {
        return {};
    }
    return EventNames[static_cast<size_t>(index)];
}

void FacebookManager::SendEvent(FbEventType eventType) {
    // What would be logged to the network; there is no client to give it to.
    (void)EventName(eventType);
}

void FacebookManager::CharacterSelected(const std::string& gender) {
    const std::map<std::string, std::string> parameters{{"Gender", gender}};
    (void)parameters;
}

Analytics::AttemptsInfo FacebookManager::GetAttemptsInfo() {
    return Analytics::AttemptsCounter::GetAttemptsInfo();
}

void FacebookManager::SetAttemptsInfo(const Analytics::AttemptsInfo& info) {
    Analytics::AttemptsCounter::SetAttemptsInfo(info);
}

void FacebookManager::OnLose(int goals) {
    Analytics::AttemptsCounter::OnLose(goals);
}

} // namespace Services
