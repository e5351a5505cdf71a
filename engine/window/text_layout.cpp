/*
 * Turns rich-text runs into positioned glyph quads. The runs are first decoded into letters
 * grouped by line, each letter keeping its scale and a pointer to its run. The lines are then
 * measured, because the total height and the line widths must be known before alignment can fix
 * the first pen position. Last, the glyphs are placed from the top line down.
 */
#include "engine/window/text_layout.h"

#include "engine/window/font_atlas.h"

#include <algorithm>

namespace Engine {

namespace {

struct Letter {
    uint32_t code;
    // Points into the caller's runs, which must stay in place until the glyphs are placed.
    const TextRun* run;
    float scale; // pixels per baked pixel
};

struct Line {
    std::vector<Letter> letters;
    float width = 0;
    float size = 0; // the largest letter height in pixels
};

} // namespace

std::vector<PlacedGlyph> LayOutText(const std::vector<TextRun>& runs, Rect rect, TextAnchor alignment,
                                    float pixelsPerUnit,
                                    const std::function<const FontAtlas&(bool bold)>& fontFor) {
    std::vector<Line> lines(1);
    auto advanceOf = [&](const Letter& letter) {
        return fontFor(letter.run->bold).Find(letter.code).advance * letter.scale;
    };
    // The letters since the last space, so a word that crosses the edge moves down whole.
    size_t wordStart = 0;
    for (const TextRun& run : runs) {
        const float pixels = run.size * pixelsPerUnit;
        const float scale = pixels / FontAtlas::BakedSize;
        for (uint32_t code : DecodeUtf8(run.text)) {
            if (code == '\n') {
                lines.emplace_back();
                // Gives a blank line its height. It is also a minimum for the letters that follow:
                // a newline in a 30-pixel run before 20-pixel letters makes a 30-pixel line.
                lines.back().size = pixels;
                wordStart = 0;
                continue;
            }
            Line* line = &lines.back();
            const Letter letter{code, &run, scale};
            const float advance = advanceOf(letter);
            if (code != ' ' && line->width + advance > rect.width + 0.5f && !line->letters.empty()) {
                // Wrap: the current word (if it does not fill the line alone) starts the next line.
                Line next;
                if (wordStart > 0 && wordStart < line->letters.size()) {
                    next.letters.assign(line->letters.begin() + static_cast<long>(wordStart),
                                        line->letters.end());
                    line->letters.resize(wordStart);
                }
                lines.push_back(std::move(next));
                // push_back may move the lines, so the pointer is taken again.
                line = &lines.back();
                wordStart = 0;
            }
            line->letters.push_back(letter);
            if (code == ' ') {
                wordStart = line->letters.size();
            }
        }
    }
    float total = 0;
    for (Line& line : lines) {
        line.width = 0;
        for (const Letter& letter : line.letters) {
            line.width += advanceOf(letter);
            line.size = std::max(line.size, letter.scale * FontAtlas::BakedSize);
        }
        // Trailing spaces take no room when aligning.
        for (auto it = line.letters.rbegin(); it != line.letters.rend() && it->code == ' '; ++it) {
            line.width -= advanceOf(*it);
        }
        // Neither a letter nor a newline gave this line a height, as with a single empty run.
        if (line.size == 0) {
            line.size = runs.empty() ? 0 : runs.front().size * pixelsPerUnit;
        }
        total += line.size * 1.15f;
    }
    std::vector<PlacedGlyph> placed;
    const float horizontal = HorizontalFraction(alignment);
    const float fromTop = VerticalFractionFromTop(alignment);
    // The top moves down by a share of the spare height. With a height of 100, one 20-pixel line
    // (total 23) and a fraction of 0.5, it lies 38.5 below the rectangle's top, and the baseline
    // 18.4 below that.
    float top = rect.YMax() - (rect.height - total) * fromTop;
    for (const Line& line : lines) {
        const float baseline = top - line.size * 0.92f;
        float pen = rect.x + (rect.width - line.width) * horizontal;
        for (const Letter& letter : line.letters) {
            const FontAtlas& font = fontFor(letter.run->bold);
            const FontAtlas::Glyph& g = font.Find(letter.code);
            if (letter.code != ' ') {
                // Baked glyph offsets grow downwards and the screen grows upwards, so y1 gives the
                // bottom edge and is paired with v1.
                placed.push_back({pen + g.x0 * letter.scale, baseline - g.y1 * letter.scale,
                                  pen + g.x1 * letter.scale, baseline - g.y0 * letter.scale, g.u0, g.v1, g.u1,
                                  g.v0, letter.run->color, letter.run->bold, letter.run->italic});
            }
            pen += g.advance * letter.scale;
        }
        top -= line.size * 1.15f;
    }
    return placed;
}

} // namespace Engine
