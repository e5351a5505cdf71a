/*
 * Bakes the glyphs of a TrueType file for code points 32 to 255 into one 1024 x 1024 coverage
 * bitmap and uploads it as an OpenGL texture. Load reads, packs, then uploads, and the texture is
 * created last, so a first load that fails leaves Loaded() false. Text passes through DecodeUtf8
 * to become code points, and Find turns each of them into its quad and texture rectangle. Loading
 * and destruction both call OpenGL, so they need the context current.
 */
#include "engine/window/font_atlas.h"

#include "engine/window/gl.h"

#include <fstream>
#include <iterator>
#include <stb_truetype.h>

namespace Engine {

namespace {

constexpr int kAtlasSize = 1024;
constexpr int kFirst = 32;
constexpr int kCount = 224; // 32 .. 255

} // namespace

FontAtlas::~FontAtlas() {
    if (_texture != 0) {
        glDeleteTextures(1, &_texture);
    }
}

bool FontAtlas::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the font " + file.string();
        return false;
    }
    const std::vector<unsigned char> data{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, data.data(), 0) == 0) {
        error = file.string() + " is not a TrueType font";
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // The font's ascent is in its own units. The scale makes ascent minus descent equal BakedSize:
    // with an ascent of 1900 and a descent of -500 it is 48 / 2400 = 0.02, giving 38 pixels.
    _ascent = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, BakedSize);

    std::vector<unsigned char> pixels(static_cast<size_t>(kAtlasSize) * kAtlasSize);
    std::vector<stbtt_packedchar> packed(kCount);
    stbtt_pack_context pack;
    // Stride 0 means tightly packed rows. The one pixel of padding keeps linear filtering from
    // mixing in a neighbouring glyph.
    if (stbtt_PackBegin(&pack, pixels.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr) == 0) {
        error = "cannot pack " + file.string();
        return false;
    }
    stbtt_PackSetOversampling(&pack, 1, 1);
    const int ok = stbtt_PackFontRange(&pack, data.data(), 0, BakedSize, kFirst, kCount, packed.data());
    stbtt_PackEnd(&pack);
    if (ok == 0) {
        error = "the glyphs of " + file.string() + " do not fit the atlas";
        return false;
    }
    _glyphs.resize(kCount);
    for (int i = 0; i < kCount; ++i) {
        const stbtt_packedchar& c = packed[static_cast<size_t>(i)];
        Glyph& g = _glyphs[static_cast<size_t>(i)];
        // Pixel positions become fractions of the atlas, so x0 = 512 gives u0 = 0.5. The bitmap's
        // first row is the top, so v0 is the glyph's upper edge.
        g.u0 = c.x0 / static_cast<float>(kAtlasSize);
        g.v0 = c.y0 / static_cast<float>(kAtlasSize);
        g.u1 = c.x1 / static_cast<float>(kAtlasSize);
        g.v1 = c.y1 / static_cast<float>(kAtlasSize);
        g.x0 = c.xoff;
        g.y0 = c.yoff;
        g.x1 = c.xoff2;
        g.y1 = c.yoff2;
        g.advance = c.xadvance;
    }
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

const FontAtlas::Glyph& FontAtlas::Find(uint32_t codePoint) const {
    // Needs a successful Load, which fills _glyphs. 'A' (65) gives index 33; a code point such as
    // 0x20AC is out of range and becomes '?' (63), index 31.
    if (codePoint < kFirst || codePoint >= kFirst + kCount) {
        codePoint = '?';
    }
    return _glyphs[codePoint - kFirst];
}

std::vector<uint32_t> DecodeUtf8(std::string_view text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a sequence.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            out.push_back('?');
            ++i;
            continue;
        }
        // Keeps only the lead byte's payload bits. For the bytes C3 A9, 0xC3 & 0x1F is 3, and the
        // loop makes (3 << 6) | 0x29 = 0xE9.
        uint32_t code = extra == 0 ? c : c & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back('?');
            // Steps over the lead byte alone, so a valid character right after a broken sequence
            // is still decoded.
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

} // namespace Engine
