#pragma once

#include <vector>

namespace Extensions {

class ListExtension {
public:
    ListExtension() = delete;

    // Empties the list, then appends 0, 1, ..., count - 1 (nothing for a count below 1).
    static void FillByIndexes(std::vector<int>& list, int count) {
        list.clear();
        for (int i = 0; i < count; ++i) {
            list.push_back(i);
        }
    }
};

} // namespace Extensions
