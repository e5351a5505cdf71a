#pragma once

namespace Others {

// Maps an index that may run past the end of a list back into it.
class IndexNormalizer {
public:
    IndexNormalizer() = delete;

    // index itself when index < count (a negative index comes back unchanged), otherwise index modulo
    // count. A count of 0 returns index unchanged.
    static int GetLoop(int index, int count);
    // index itself when index < count, otherwise an int in [0, count) that depends only on index: the
    // same index always gives the same result. Does not touch the shared random source. A count of 0 or
    // less (no valid position) returns index unchanged.
    static int GetRandom(int index, int count);
};

} // namespace Others
