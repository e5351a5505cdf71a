#pragma once

namespace Packages::Cam::Scripts {

// How far the screen's shape (height over width) lies from the wide ratio to the tall one, clamped to
// [0, 1]; 0 when both ratios are equal.
float ScreenFitFraction(float wideRatio, float tallRatio);

} // namespace Packages::Cam::Scripts
