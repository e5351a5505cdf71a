/*
 * Checks how markup is split into styled runs, and how a label and an image apply their own
 * settings. The parse cases form a table: a markup string is parsed with base size 40 and white,
 * then compared run by run with the expected text, size, colour and bold flag. The second test
 * goes through a label in a scene, whose own font size and colour replace those base values, and
 * ends with the limits of an image's fill amount.
 */
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::ColorRGBA;
using Engine::RichText;
using Engine::TextRun;

struct ExpectedRun {
    std::string text;
    float size;
    ColorRGBA color;
    // The default lets the rows for text that is not bold stop after the colour.
    bool bold = false;
};

constexpr ColorRGBA White = ColorRGBA::White();
// CC in the markup is 204, so green is 204 / 255 = 0.8. Both #FFCC00 and #FFCC00FF must give this
// value, so a missing alpha pair means opaque.
constexpr ColorRGBA Gold{1.0f, 204.0f / 255.0f, 0.0f, 1.0f};

TEST(RichTextParse, TagsBecomeRunsAndEverythingElseStaysText) {
    struct Case {
        std::string markup;
        std::vector<ExpectedRun> runs;
    };
    // Size and colour nest independently. In the third row b takes 12 from its size tag and gold
    // from the colour around it; c is back at 40 but still gold; d has both base values again.
    const std::vector<Case> cases = {
        {"GREAT", {{"GREAT", 40, White}}},
        // The praise word with a multiplier, as the game builds it.
        {"GREAT<size=30><color=#FFCC00FF> x3</color></size>", {{"GREAT", 40, White}, {" x3", 30, Gold}}},
        {"<color=#FFCC00>a<size=12>b</size>c</color>d",
         {{"a", 40, Gold}, {"b", 12, Gold}, {"c", 40, Gold}, {"d", 40, White}}},
        {"<b>bold</b> plain", {{"bold", 40, White, true}, {" plain", 40, White}}},
        {"<size=12.5>x</size>", {{"x", 12.5f, White}}},
        {"a<size=big>b</size>", {{"a<size=big>b</size>", 40, White}}},   // bad value: literal
        {"<size=0>x", {{"<size=0>x", 40, White}}},                       // a size must be positive
        {"<color=red>x</color>", {{"<color=red>x</color>", 40, White}}}, // only hex colours
        {"<color=#GG0000>x", {{"<color=#GG0000>x", 40, White}}},         // not hex
        {"x</size>y", {{"x</size>y", 40, White}}},                       // nothing open
        {"<u>x</u>", {{"<u>x</u>", 40, White}}},                         // unknown tag
        {"1 < 2 <size=20>and</size> 3 > 2",
         {{"1 < 2 ", 40, White}, {"and", 20, White}, {" 3 > 2", 40, White}}},
        {"<size=20>open to the end", {{"open to the end", 20, White}}},
        {"<size=20></size>", {}}, // no empty runs
        // Closing a size inside a colour that was opened after it keeps the colour.
        {"<size=20><color=#FFCC00>a</size>b</color>", {{"a", 20, Gold}, {"b", 40, Gold}}},
    };
    for (const Case& c : cases) {
        const std::vector<TextRun> runs = RichText::Parse(c.markup, 40.0f, White);
        // Stops the test on a wrong count, because the loop below indexes both lists with the same
        // i.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.markup;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.markup << " run " << i;
            EXPECT_EQ(runs[i].size, c.runs[i].size) << c.markup << " run " << i;
            EXPECT_EQ(runs[i].color, c.runs[i].color) << c.markup << " run " << i;
            EXPECT_EQ(runs[i].bold, c.runs[i].bold) << c.markup << " run " << i;
        }
    }
    EXPECT_EQ(RichText::StripTags("LEVEL <color=#FFFFFF80>7</color>"), "LEVEL 7");
}

TEST(RichTextParse, LabelsParseInTheirOwnSizeAndColourUnlessRichTextIsOff) {
    Engine::Scene scene;
    Engine::Text* label = scene.CreateNode("Label")->AddComponent<Engine::Text>();
    label->SetFontSize(36);
    label->SetColor(ColorRGBA::Black());
    label->SetText("x<size=10>2</size>");
    const auto runs = label->Runs();
    // The x keeps the label's 36 and black; only the 2 takes size 10 from its tag.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].size, 36.0f);
    EXPECT_EQ(runs[0].color, ColorRGBA::Black());
    EXPECT_EQ(label->PlainText(), "x2");

    // With rich text off the tags are ordinary characters, so the whole string comes back as a
    // single run.
    label->SetSupportRichText(false);
    ASSERT_EQ(label->Runs().size(), 1u);
    EXPECT_EQ(label->Runs()[0].text, "x<size=10>2</size>");

    Engine::Image* fill = scene.CreateNode("Fill")->AddComponent<Engine::Image>();
    fill->SetType(Engine::ImageType::Filled);
    // The amount is held within 0 to 1: 1.5 is stored as 1 and -0.5 as 0.
    fill->SetFillAmount(1.5f);
    EXPECT_EQ(fill->FillAmount(), 1.0f);
    fill->SetFillAmount(-0.5f);
    EXPECT_EQ(fill->FillAmount(), 0.0f);
}

} // namespace
