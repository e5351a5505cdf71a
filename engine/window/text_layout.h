#pragma once

#include "engine/ui/rect.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_anchor.h"

#include <functional>
#include <vector>

namespace Engine {

class FontAtlas;

// One glyph placed on the screen: its quad in pixels from the bottom-left, its texture corner and style.
struct PlacedGlyph {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
    ColorRGBA color;
    bool bold;
    bool italic;
};

// Lays rich-text runs out in a rectangle: words wrap at its width, lines are aligned as asked, each run in
// its own size (scaled by pixelsPerUnit), colour and weight. `fontFor` gives the face of a run.
std::vector<PlacedGlyph> LayOutText(const std::vector<TextRun>& runs, Rect rect, TextAnchor alignment,
                                    float pixelsPerUnit,
                                    const std::function<const FontAtlas&(bool bold)>& fontFor);

} // namespace Engine
