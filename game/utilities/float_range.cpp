#include "game/utilities/float_range.h"

#include "engine/core/random.h"

namespace Others {

float FloatRange::Random() const {
    return Engine::Random::Shared().Range(min, max);
}

} // namespace Others
