/*
 * Shortens floats for JSON output and strips the bracketed tag from parser messages.
 */
#include "engine/platform/json_text.h"

#include <charconv>
#include <cmath>

namespace Engine {

nlohmann::ordered_json JsonText::FloatNumber(float value) {
    if (!std::isfinite(value)) {
        return nullptr;
    }
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    double shortest = value;
    if (error == std::errc()) {
        // Reparsing the shortest float digits as a double makes a later dump print those digits,
        // not the widened value.
        std::from_chars(buffer, end, shortest);
    }
    return shortest;
}

std::string JsonText::WithoutExceptionPrefix(std::string_view message) {
    if (!message.empty() && message.front() == '[') {
        // A message without "] " is returned whole.
        if (auto close = message.find("] "); close != std::string_view::npos) {
            message.remove_prefix(close + 2);
        }
    }
    return std::string(message);
}

} // namespace Engine
