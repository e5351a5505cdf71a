#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

// The one stable 32-bit name hash (FNV-1a) for animator parameters and states and material properties.
// Signed, as the game stores hashes in plain ints.
constexpr int32_t HashName(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

} // namespace Engine
