/*
 * Converts colours between float channels, 8-bit channels and hexadecimal text. ToHex writes eight
 * uppercase digits in RGBA order without a '#', a form that ParseHexColor reads back.
 */
#include "engine/core/color.h"

#include <cmath>

namespace Engine {

namespace {

uint8_t ToChannel8(float value) {
    // NaN counts as 0 rather than reaching an undefined conversion.
    const float clamped = std::isnan(value) ? 0.0f : Mathf::Clamp01(value);
    // Adding 0.5 before the floor rounds to the nearest step: 0.5 gives 127.5 + 0.5, so 128.
    return static_cast<uint8_t>(std::floor(clamped * 255.0f + 0.5f));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Does not check the length: at + 1 must be inside the text, which ParseHexColor ensures by
// accepting only 6 or 8 digits.
std::optional<uint8_t> ParseByte(std::string_view text, size_t at) {
    const int high = HexDigit(text[at]);
    const int low = HexDigit(text[at + 1]);
    if (high < 0 || low < 0) {
        return std::nullopt;
    }
    return static_cast<uint8_t>(high * 16 + low);
}

} // namespace

ColorRGBA8 ColorRGBA::ToColor8() const {
    return {ToChannel8(r), ToChannel8(g), ToChannel8(b), ToChannel8(a)};
}

std::string ToHex(ColorRGBA8 color) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text(8, '0');
    const uint8_t channels[] = {color.r, color.g, color.b, color.a};
    for (size_t i = 0; i < 4; ++i) {
        text[i * 2] = digits[channels[i] >> 4];
        text[i * 2 + 1] = digits[channels[i] & 0xF];
    }
    return text;
}

std::optional<ColorRGBA8> ParseHexColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    if (text.size() != 6 && text.size() != 8) {
        return std::nullopt;
    }
    // Alpha starts at 255, so six digits give an opaque colour: "FF8000" becomes 255, 128, 0, 255.
    uint8_t channels[4] = {0, 0, 0, 0xFF};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        const auto byte = ParseByte(text, i * 2);
        if (!byte) {
            return std::nullopt;
        }
        channels[i] = *byte;
    }
    return ColorRGBA8{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace Engine
