#pragma once

#include "engine/core/vector2.h"

#include <cstddef>
#include <iterator>

namespace Extensions {

class ArrayExtension {
public:
    ArrayExtension() = delete;

    // The size of a two-dimensional array (a C array T[r][c], std::array of std::array, or a vector of
    // rows) as (elements / rows, rows): (c, r) for r rows of c columns; (0, 0) with no rows.
    template <typename Rows> static Engine::Vec2Int GetSize(const Rows& rows) {
        const size_t rowCount = std::size(rows);
        if (rowCount == 0) {
            return {0, 0};
        }
        size_t elements = 0;
        for (const auto& row : rows) {
            elements += std::size(row);
        }
        return {static_cast<int>(elements / rowCount), static_cast<int>(rowCount)};
    }
};

} // namespace Extensions
