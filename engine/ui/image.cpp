#include "engine/ui/image.h"

#include "engine/core/mathf.h"

#include <cmath>

namespace Engine {

void Image::SetFillAmount(float amount) {
    _fillAmount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

} // namespace Engine
