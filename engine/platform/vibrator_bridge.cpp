/*
 * Formats a vibrator call as text by visiting each argument with ArgumentText, which appends to
 * the caller's string through a reference.
 */
#include "engine/platform/vibrator_bridge.h"

namespace Engine {

namespace {
struct ArgumentText {
    std::string& out;
    void operator()(int32_t value) const { out += std::to_string(value); }
    // The suffix keeps the kinds apart: an int32_t 50 prints as 50, an int64_t 50 as 50L.
    void operator()(int64_t value) const { out += std::to_string(value) + "L"; }
    void operator()(std::span<const int64_t> values) const {
        out += '[';
        for (std::size_t i = 0; i < values.size(); ++i) {
            out += (i ? ", " : "") + std::to_string(values[i]) + "L";
        }
        out += ']';
    }
};
} // namespace

std::string VibratorBridge::Describe(std::string_view method, VibratorArguments arguments) {
    std::string text(method);
    text += '(';
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i) {
            text += ", ";
        }
        std::visit(ArgumentText{text}, arguments[i]);
    }
    text += ')';
    return text;
}

} // namespace Engine
