#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// One TrueType face baked once into an alpha texture (printable ASCII and Latin-1) with stb_truetype; texts
// of every size are drawn from it, scaled.
class FontAtlas {
public:
    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        // Offsets of the quad from the pen on the baseline and the advance, in pixels at BakedSize, y down.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float advance = 0;
    };

    static constexpr float BakedSize = 48.0f;

    // False with the reason in `error` when the file cannot be read or is not a font.
    bool Load(const std::filesystem::path& file, std::string& error);
    bool Loaded() const { return _texture != 0; }
    ~FontAtlas();

    // The glyph for a code point; a missing one falls back to '?'.
    const Glyph& Find(uint32_t codePoint) const;
    unsigned Texture() const { return _texture; }
    // The distance from the baseline to the top of the tallest letters, at BakedSize.
    float Ascent() const { return _ascent; }

private:
    std::vector<Glyph> _glyphs;
    unsigned _texture = 0;
    float _ascent = 0;
};

// Splits UTF-8 text into code points (a malformed byte reads as '?').
std::vector<uint32_t> DecodeUtf8(std::string_view text);

} // namespace Engine
