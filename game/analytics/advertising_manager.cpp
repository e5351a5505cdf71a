/*
 * Splits rewarded results into two steps: the service callbacks record the outcome and raise a
 * flag, and a later OnUpdate hands it to the waiting callback.
 */
#include "game/analytics/advertising_manager.h"

#include "game/analytics/facebook_manager.h"

namespace Services {

void AdvertisingManager::OnUpdate() {
    if (!_callBack) {
        return;
    }
    // Lowered before the callback runs, so one report is delivered once. With no callback waiting,
    // the result is consumed and not kept for a later request.
    _callBack = false;
    // Moved out first: the callback may ask for the next video, which must not be cleared here.
    RewardedCallback callback = std::move(_rewardedCallback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    _rewardedCallback = nullptr;
    if (callback) {
        callback(_videoSuccess);
    }
}

void AdvertisingManager::OnRewardedVideoClosed(bool finished) {
    _videoSuccess = finished;
    _callBack = true;
}

void AdvertisingManager::OnRewardedVideoFailedToLoad() {
    _callBack = true;
    _videoSuccess = false;
}

void AdvertisingManager::OnRewardedVideoShown() {
    FacebookManager::SendEvent(FbEventType::OmcShown);
}

void AdvertisingManager::OnInterstitialShown() {
    FacebookManager::SendEvent(FbEventType::InterstitialShown);
}

void AdvertisingManager::OnBannerShown() {
    FacebookManager::SendEvent(FbEventType::BannerShown);
}

Engine::Routine AdvertisingManager::Watch() {
    co_await Engine::WaitForSecondsRealtime(0.1f);
}

} // namespace Services
