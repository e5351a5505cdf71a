#pragma once

#include "engine/content/asset.h"

namespace Haptic::Scripts {

// A kind of haptic request, designer-made (content/haptics/kinds/). It carries nothing: requests and the
// manager's vibrations tell kinds apart by which asset they name.
class HapticFeedbackTypeSO : public Engine::Asset {};

} // namespace Haptic::Scripts
