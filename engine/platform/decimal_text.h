#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Stored numbers are outside input: the whole text must be one decimal integer that fits the type.
// Accepted: an optional '-' and digits. Refused (none): empty text, spaces, '+', fractions, trailing
// characters and values out of range, so a bad saved value falls back to its default instead of wrapping.
template <std::integral T> std::optional<T> ParseDecimal(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value, 10);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// The text form ParseDecimal reads back: digits with a leading '-' for negatives.
template <std::integral T> std::string FormatDecimal(T value) {
    char buffer[24];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value, 10);
    (void)error; // 24 characters hold every 64-bit value
    return std::string(buffer, end);
}

} // namespace Engine
