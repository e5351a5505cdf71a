/*
 * Translates a layer mask into layer names and back. Visit fills the member list from the mask,
 * hands it to the visitor, which may replace its contents, and parses the result into the mask, so
 * one call serves reading and writing alike.
 */
#include "engine/content/layer_mask_field.h"

#include "engine/content/field_visitor.h"
#include "engine/scene/layers.h"

#include <charconv>

namespace Engine {

namespace {
constexpr std::string_view kEverything = "Everything";
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// A layer by name, or by its number for layers without one; -1 when neither.
int ParseLayer(std::string_view text) {
    // A name wins over a number: if layer 3 is named "7", the text "7" gives 3.
    const int named = Layers::NameToLayer(text);
    if (named >= 0) {
        return named;
    }
    int number = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text has to be a number, so "18x" fails although its first two characters parse.
    if (error != std::errc{} || end != text.data() + text.size() || number < 0 || number >= Layers::Count) {
        return -1;
    }
    return number;
}
} // namespace

std::vector<std::string> LayerMaskField::ToNames(uint32_t mask) {
    if (mask == kAllLayers) {
        return {std::string(kEverything)};
    }
    std::vector<std::string> names;
    for (int layer = 0; layer < Layers::Count; ++layer) {
        if ((mask & (1u << layer)) == 0) {
            continue;
        }
        const std::string& name = Layers::Name(layer);
        names.push_back(name.empty() ? std::to_string(layer) : name);
    }
    return names;
}

bool LayerMaskField::FromNames(const std::vector<std::string>& names, uint32_t& mask, std::string& problem) {
    uint32_t result = 0;
    for (const std::string& name : names) {
        if (name == kEverything) {
            // Later names are still checked, so an unknown name after "Everything" fails.
            result = kAllLayers;
            continue;
        }
        const int layer = ParseLayer(name);
        if (layer < 0) {
            problem = "unknown layer '" + name + "'";
            return false;
        }
        result |= 1u << layer;
    }
    // Written only once every name has resolved; a failure leaves the caller's mask unchanged.
    mask = result;
    return true;
}

void LayerMaskField::Visit(FieldVisitor& visitor, std::string_view name, uint32_t& mask) {
    _names = ToNames(mask);
    visitor.Field(name, _names);
    std::string problem;
    if (!FromNames(_names, mask, problem)) {
        visitor.RejectField(name, problem);
    }
}

} // namespace Engine
