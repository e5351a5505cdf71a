#include "game/utilities/int_range.h"

#include "engine/core/random.h"

namespace Others {

int IntRange::Random() const {
    return Engine::Random::Shared().Range(min, max);
}

} // namespace Others
