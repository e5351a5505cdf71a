/*
 * Checks that ParseDecimal accepts only text that is entirely a decimal number within the range of
 * its type, and that FormatDecimal writes text it can read back.
 */
#include "engine/platform/decimal_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

struct DecimalCase {
    std::string text;
    std::optional<int> value;
};

TEST(DecimalText, ParsesWholeDecimalIntsAndRefusesAnythingElse) {
    // The limits of int are tried from both sides: 2147483647 is accepted, 2147483648 refused and
    // not wrapped or clamped. Leading zeros pass, but spaces, a plus sign or trailing characters
    // refuse the whole text.
    const std::vector<DecimalCase> cases = {
        {"1", 1},
        {"0", 0},
        {"-5", -5},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {" 12", std::nullopt},
        {"12 ", std::nullopt},
        {"+3", std::nullopt},
        {"1.5", std::nullopt},
        {"-", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Engine::ParseDecimal<int>(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(DecimalText, FormatReadsBackAtTheEndsOfTheRange) {
    for (int64_t value : {std::numeric_limits<int64_t>::min(), int64_t{-1}, int64_t{0},
                          std::numeric_limits<int64_t>::max()}) {
        EXPECT_EQ(Engine::ParseDecimal<int64_t>(Engine::FormatDecimal(value)), value);
    }
    EXPECT_EQ(Engine::FormatDecimal(-42), "-42");
    // The range belongs to the requested type: 256 is one past uint8_t, and an unsigned type
    // refuses -1 without wrapping it.
    EXPECT_EQ(Engine::ParseDecimal<uint8_t>("256"), std::nullopt);
    EXPECT_EQ(Engine::ParseDecimal<unsigned>("-1"), std::nullopt);
}

} // namespace
