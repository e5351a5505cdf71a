#pragma once

#include <cstdint>

namespace Services {

// The app events the social network client knows; FacebookManager names them.
enum class FbEventType : int32_t {
    StartGame = 0,
    LevelComplete = 1,
    BannerShown = 2,
    InterstitialShown = 3,
    OmcShown = 4,
};

} // namespace Services
