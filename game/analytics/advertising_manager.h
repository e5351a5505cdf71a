#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <functional>

namespace Services {

// The advertising manager as the game carries it: the advertising library is not part of the game and
// nothing binds this component, so only the delivery of a rewarded result is real. A result the service
// reports (possibly off the main thread) is delivered to the waiting callback on the next frame, on the
// main thread; the ad-shown callbacks name their app events.
class AdvertisingManager : public Engine::Component {
public:
    // true when the rewarded video was watched to the end.
    using RewardedCallback = std::function<void(bool result)>;

    bool IsRewardedLoaded() const { return true; }

    // Delivers a waiting rewarded result, once.
    void OnUpdate() override;

    // Waits for the next rewarded result (the request to the service itself is absent).
    void WatchRewardedVideo(RewardedCallback callback) { _rewardedCallback = std::move(callback); }

    // Service callbacks.
    void OnRewardedVideoClosed(bool finished);
    void OnRewardedVideoFailedToLoad();
    void OnRewardedVideoShown();
    void OnInterstitialShown();
    void OnBannerShown();
    void OnRewardedVideoLoaded() {}
    void OnRewardedVideoFinished() {}
    void OnRewardedVideoClicked() {}
    void OnInterstitialLoaded() {}
    void OnInterstitialFailedToLoad() {}
    void OnInterstitialClicked() {}
    void OnInterstitialClosed() {}
    void OnBannerLoaded() {}
    void OnBannerFailedToLoad() {}
    void OnBannerClicked() {}

    void Initialize() {}
    void TryLoad() {}
    void TryShowVideo() {}
    void TryShowBanner() {}
    void OnApplicationFocus(bool /*focused*/) {}

    // Waits 0.1 seconds of real time and ends.
    Engine::Routine Watch();

private:
    RewardedCallback _rewardedCallback;
    bool _callBack = false;
    bool _videoSuccess = false;
};

} // namespace Services
