#include "game/utilities/index_normalizer.h"

#include "engine/core/random.h"

#include <cstdint>

namespace Others {

int IndexNormalizer::GetLoop(int index, int count) {
    if (index < count || count == 0) {
        return index;
    }
    // index >= count here, so INT_MIN % -1 (the one overflowing remainder) cannot occur.
    return index % count;
}

int IndexNormalizer::GetRandom(int index, int count) {
    if (index < count || count <= 0) {
        return index;
    }
    // A private generator seeded with the index: repeatable per index and independent of every other
    // draw in the game.
    Engine::Random generator(static_cast<uint32_t>(index));
    return generator.Range(0, count);
}

} // namespace Others
