/*
 * Checks colours as float channels, as bytes and as hex text, and the conversions between the
 * three. Bytes must survive the trip to float and back, floats outside 0 to 1 are clamped on the
 * way to bytes, and parsing accepts six or eight hex digits after at most one leading #.
 */
#include "engine/core/color.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Engine::ColorRGBA;
using Engine::ColorRGBA8;

TEST(Color, EightBitChannelsDivideBy255AndRoundBack) {
    const ColorRGBA c = ColorRGBA8{255, 0, 51, 128}.ToColor();
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_FLOAT_EQ(c.b, 0.2f);
    EXPECT_FLOAT_EQ(c.a, 128 / 255.0f);
    // Goes through each possible byte, since a conversion that truncated could lose one step for
    // some values only.
    for (int v = 0; v < 256; ++v) {
        const auto channel = static_cast<uint8_t>(v);
        const ColorRGBA8 gray{channel, channel, channel, channel};
        ASSERT_EQ(gray.ToColor().ToColor8(), gray);
    }
    // 0.5 * 255 is 127.5 and rounds up to 128, and 0.999 * 255 is about 254.7 and becomes 255.
    EXPECT_EQ((ColorRGBA{1.5f, -0.2f, 0.5f, 0.999f}).ToColor8(), (ColorRGBA8{255, 0, 128, 255})) << "clamped";
}

TEST(Color, LerpClampsAndScalesChannelByChannel) {
    const ColorRGBA from = ColorRGBA::Black();
    const ColorRGBA to{0.2f, 0.4f, 0.6f, 0.0f};
    EXPECT_EQ(ColorRGBA::Lerp(from, to, 1), to);
    EXPECT_EQ(ColorRGBA::Lerp(from, to, 7), to);
    EXPECT_EQ(ColorRGBA::Lerp(from, to, -1), from);
    const ColorRGBA mid = ColorRGBA::Lerp(from, to, 0.5f);
    EXPECT_FLOAT_EQ(mid.g, 0.2f);
    // Alpha is blended like the other channels: black has alpha 1 and the target 0, so halfway is
    // 0.5.
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
    EXPECT_FLOAT_EQ(ColorRGBA::LerpUnclamped(from, to, 2).r, 0.4f);
    EXPECT_EQ(ColorRGBA::White() * 0.5f, (ColorRGBA{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(ColorRGBA::Red() * ColorRGBA::Gray(), (ColorRGBA{0.5f, 0, 0, 1}));
    EXPECT_NE(ColorRGBA::Clear(), ColorRGBA::Black());
}

TEST(Color, HexTextRoundTrips) {
    // Six digits mean an opaque colour, so alpha reads as 255. Printing gives eight upper-case
    // digits without the #, which is why the printed text can differ from the input.
    const struct {
        const char* text;
        ColorRGBA8 color;
        const char* printed;
    } cases[] = {{"FF8000CC", {255, 128, 0, 204}, "FF8000CC"},
                 {"#ff8000cc", {255, 128, 0, 204}, "FF8000CC"},
                 {"1A2b3C", {26, 43, 60, 255}, "1A2B3CFF"},
                 {"#000000", {0, 0, 0, 255}, "000000FF"},
                 {"00000000", {0, 0, 0, 0}, "00000000"}};
    for (const auto& c : cases) {
        const auto parsed = Engine::ParseHexColor(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.color) << c.text;
        EXPECT_EQ(Engine::ToHex(*parsed), c.printed);
        EXPECT_EQ(Engine::ParseHexColor(Engine::ToHex(*parsed)), parsed);
    }
}

TEST(Color, HexTextRejectsAnythingElse) {
    // Texts such as 0xFF0000 and -F0000 have an accepted length and would pass a general number
    // parser such as strtoul, so each character has to be checked as a hex digit.
    for (const char* text : {"", "#", "FFF", "#FFF", "FF00FF0", "FF00FF00F", "##FF00FF", "GG0000", "FF 0000",
                             " FF0000", "FF0000 ", "0xFF0000", "-F0000", "+F0000", "FF00FF\n"}) {
        EXPECT_EQ(Engine::ParseHexColor(text), std::nullopt) << "'" << text << "'";
    }
}

} // namespace
