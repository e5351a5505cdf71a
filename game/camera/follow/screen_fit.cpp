/*
 * Places the current screen between two height-over-width ratios: with 1.5 and 2.5, a 1000 by 2000
 * screen gives 0.5.
 */
#include "game/camera/follow/screen_fit.h"

#include "engine/camera/screen.h"
#include "game/utilities/range.h"

namespace Packages::Cam::Scripts {

float ScreenFitFraction(float wideRatio, float tallRatio) {
    const float ratio =
        static_cast<float>(Engine::Screen::Height()) / static_cast<float>(Engine::Screen::Width());
    return Others::Range::InverseLerp(Others::FloatRange(wideRatio, tallRatio), ratio);
}

} // namespace Packages::Cam::Scripts
