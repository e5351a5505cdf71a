/*
 * Holds one process-wide table of layer names and resolves names to indices and bit masks by
 * linear search; bad indices read as an empty name and unknown names as -1 or no bit.
 */
#include "engine/scene/layers.h"

namespace Engine {

namespace {
std::array<std::string, Layers::Count>& Names() {
    static std::array<std::string, Layers::Count> names = [] {
        std::array<std::string, Layers::Count> defaults;
        defaults[0] = "Default";
        return defaults;
    }();
    return names;
}
} // namespace

const std::string& Layers::Name(int layer) {
    static const std::string none;
    return layer >= 0 && layer < Count ? Names()[layer] : none;
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < Count) {
        Names()[layer] = std::move(name);
    }
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so an empty name would otherwise match the first of
    // them.
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < Count; ++i) {
        if (Names()[i] == name) {
            return i;
        }
    }
    return -1;
}

uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto name : names) {
        int layer = NameToLayer(name);
        if (layer >= 0) {
            // Names on layers 0 and 3 give 1 | 8 = 9.
            mask |= 1u << layer;
        }
    }
    return mask;
}

void Layers::ResetToDefaults() {
    for (auto& name : Names()) {
        name.clear();
    }
    Names()[0] = "Default";
}

} // namespace Engine
