#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// The 32 named layers nodes belong to (physics masks and the camera use them). Names come from content;
// unnamed layers have an empty name. Layer 0 is "Default".
class Layers {
public:
    static constexpr int Count = 32;

    static const std::string& Name(int layer);
    static void SetName(int layer, std::string name);
    // The layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    // Bit mask of the named layers; unknown names add nothing.
    static uint32_t Mask(std::initializer_list<std::string_view> names);
    static void ResetToDefaults();
};

} // namespace Engine
