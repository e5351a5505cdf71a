#pragma once

#include "engine/core/color.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A stretch of text drawn in one style.
struct TextRun {
    std::string text;
    float size = 14.0f;
    ColorRGBA color = ColorRGBA::White();
    bool bold = false;
    bool italic = false;
};

// The rich-text markup of labels: <size=N>...</size> (N a positive number), <color=#RRGGBBAA> or
// <color=#RRGGBB>...</color>, <b>...</b> and <i>...</i>, nested freely. A closing tag ends the latest
// open tag of its kind. Anything that is not a well-formed tag of these kinds (an unknown tag, a bad
// value, a closing tag with nothing open) stays in the text as written; a tag left open lasts to the end.
class RichText {
public:
    // The runs of a text in order, adjacent runs of the same style merged, empty runs dropped.
    static std::vector<TextRun> Parse(std::string_view text, float baseSize, ColorRGBA baseColor);
    // The text with its tags taken out.
    static std::string StripTags(std::string_view text);
};

} // namespace Engine
