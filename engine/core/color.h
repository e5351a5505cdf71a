#pragma once

#include "engine/core/mathf.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct ColorRGBA8;

// A colour with float channels, nominally in 0..1 (blends and tints may leave that range). Plain
// aggregate; a default one is transparent black.
struct ColorRGBA {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    static constexpr ColorRGBA White() { return {1, 1, 1, 1}; }
    static constexpr ColorRGBA Black() { return {0, 0, 0, 1}; }
    static constexpr ColorRGBA Clear() { return {0, 0, 0, 0}; }
    static constexpr ColorRGBA Red() { return {1, 0, 0, 1}; }
    static constexpr ColorRGBA Green() { return {0, 1, 0, 1}; }
    static constexpr ColorRGBA Blue() { return {0, 0, 1, 1}; }
    static constexpr ColorRGBA Yellow() { return {1, 1, 0, 1}; }
    static constexpr ColorRGBA Cyan() { return {0, 1, 1, 1}; }
    static constexpr ColorRGBA Magenta() { return {1, 0, 1, 1}; }
    static constexpr ColorRGBA Gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    // t clamped to [0, 1]; the ends give a and b exactly.
    static constexpr ColorRGBA Lerp(ColorRGBA a, ColorRGBA b, float t) {
        return {Mathf::Lerp(a.r, b.r, t), Mathf::Lerp(a.g, b.g, t), Mathf::Lerp(a.b, b.b, t),
                Mathf::Lerp(a.a, b.a, t)};
    }
    static constexpr ColorRGBA LerpUnclamped(ColorRGBA a, ColorRGBA b, float t) {
        return {Mathf::LerpUnclamped(a.r, b.r, t), Mathf::LerpUnclamped(a.g, b.g, t),
                Mathf::LerpUnclamped(a.b, b.b, t), Mathf::LerpUnclamped(a.a, b.a, t)};
    }

    // Each channel clamped to 0..1, scaled to 0..255 and rounded to the nearest step.
    ColorRGBA8 ToColor8() const;
    // The same colour with another alpha.
    constexpr ColorRGBA WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

constexpr ColorRGBA operator*(ColorRGBA c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr ColorRGBA operator*(float s, ColorRGBA c) {
    return c * s;
}
// Tint: channel by channel.
constexpr ColorRGBA operator*(ColorRGBA x, ColorRGBA y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr ColorRGBA operator+(ColorRGBA x, ColorRGBA y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr ColorRGBA operator-(ColorRGBA x, ColorRGBA y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
constexpr bool operator==(ColorRGBA x, ColorRGBA y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(ColorRGBA x, ColorRGBA y) {
    return !(x == y);
}

// A colour with four 8-bit channels, as designers write it ("RRGGBBAA").
struct ColorRGBA8 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    // Each channel divided by 255.
    constexpr ColorRGBA ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

constexpr bool operator==(ColorRGBA8 x, ColorRGBA8 y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(ColorRGBA8 x, ColorRGBA8 y) {
    return !(x == y);
}

// "RRGGBBAA" in upper-case hexadecimal, no leading '#'.
std::string ToHex(ColorRGBA8 color);
// Accepts "RRGGBBAA" or "RRGGBB" (alpha FF), either case, with or without one leading '#'. Anything
// else (other lengths, non-hex characters, spaces) gives nullopt.
std::optional<ColorRGBA8> ParseHexColor(std::string_view text);

} // namespace Engine
