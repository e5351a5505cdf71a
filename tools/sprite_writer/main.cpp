// Writes the shipped placeholder interface sprites, content/sprites/<name>.png, from shape recipes:
//   sprite_writer DIR          writes every sprite into DIR
//   sprite_writer --check DIR  exits 1 naming each file in DIR that differs from what would be written
// Shapes are white where the game tints them with the image's colour; a few carry their own colours.
#include "tools/generated_files/generated_files.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stb_image_write.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Rgba {
    uint8_t r, g, b, a;
};

// A shape: the colour at a point (x, y in 0..1 from the top-left), transparent outside.
struct Sprite {
    std::string name;
    int width;
    int height;
    std::function<Rgba(float x, float y)> shade;
};

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kWhite{255, 255, 255, 255};

// Signed distance to a rounded rectangle filling the unit square with corner radius r (in the square's units
// of its shorter side, scaled by aspect so corners stay round).
float RoundedBox(float x, float y, float aspect, float r) {
    const float px = std::fabs(x - 0.5f) * aspect;
    const float py = std::fabs(y - 0.5f);
    const float hx = 0.5f * aspect - r;
    const float hy = 0.5f - r;
    const float qx = std::max(px - hx, 0.0f);
    const float qy = std::max(py - hy, 0.0f);
    return std::sqrt(qx * qx + qy * qy) + std::min(std::max(px - hx, py - hy), 0.0f) - r;
}

// Coverage of an edge at signed distance d (negative inside), softened over a pixel of size `pixel`.
float Cover(float d, float pixel) {
    return std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
}

Rgba WithAlpha(Rgba c, float coverage) {
    return {c.r, c.g, c.b, static_cast<uint8_t>(std::lround(c.a * coverage))};
}

Sprite Rounded(std::string name, int w, int h, float radius, Rgba fill) {
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    const float pixel = 1.0f / static_cast<float>(h);
    return {std::move(name), w, h, [=](float x, float y) {
                return WithAlpha(fill, Cover(RoundedBox(x, y, aspect, radius), pixel));
            }};
}

Sprite Disc(std::string name, int size, float inner, Rgba fill) {
    const float pixel = 1.0f / static_cast<float>(size);
    return {std::move(name), size, size, [=](float x, float y) {
                const float d = std::hypot(x - 0.5f, y - 0.5f);
                const float outside = Cover(d - 0.48f, pixel);
                const float hole = inner > 0 ? Cover(d - inner, pixel) : 0.0f;
                return WithAlpha(fill, outside * (1.0f - hole));
            }};
}

std::vector<Sprite> ShippedSprites() {
    std::vector<Sprite> sprites;
    sprites.push_back({"ui/white", 4, 4, [](float, float) { return kWhite; }});
    // A green button with a darker rim and a lighter top half.
    sprites.push_back({"ui/button_green", 256, 96, [](float x, float y) {
                           const float aspect = 256.0f / 96.0f;
                           const float d = RoundedBox(x, y, aspect, 0.3f);
                           const Rgba rim{46, 125, 50, 255};
                           const Rgba body = y < 0.5f ? Rgba{102, 200, 90, 255} : Rgba{76, 175, 80, 255};
                           const Rgba c = d > -0.06f ? rim : body;
                           return WithAlpha(c, Cover(d, 1.0f / 96.0f));
                       }});
    sprites.push_back(Rounded("ui/progress_track", 128, 32, 0.5f, kWhite));
    sprites.push_back(Rounded("ui/progress_fill", 128, 32, 0.5f, kWhite));
    sprites.push_back(Rounded("ui/health_bar_frame", 128, 32, 0.3f, Rgba{30, 30, 30, 255}));
    sprites.push_back(Rounded("ui/health_bar_mask", 128, 32, 0.3f, kWhite));
    sprites.push_back(Rounded("ui/health_bar_fill", 128, 32, 0.3f, kWhite));
    sprites.push_back(Rounded("ui/health_cell", 32, 32, 0.25f, kWhite));
    sprites.push_back(Rounded("ui/location_segment", 64, 32, 0.5f, kWhite));
    sprites.push_back(Disc("ui/racer_head", 64, 0.0f, kWhite));
    sprites.push_back(Disc("ui/target_core", 64, 0.0f, kWhite));
    sprites.push_back(Disc("ui/target_circle", 128, 0.4f, kWhite));
    sprites.push_back(Disc("ui/aim_circle", 128, 0.42f, kWhite));
    // A ring with a dot: where the view is aimed.
    sprites.push_back({"ui/aim_marker", 64, 64, [](float x, float y) {
                           const float d = std::hypot(x - 0.5f, y - 0.5f);
                           const float pixel = 1.0f / 64.0f;
                           const float ring = Cover(d - 0.46f, pixel) * (1.0f - Cover(d - 0.36f, pixel));
                           const float dot = Cover(d - 0.1f, pixel);
                           return WithAlpha(kWhite, std::max(ring, dot));
                       }});
    // Four arrowheads pointing at the centre.
    sprites.push_back({"ui/target_arrows", 128, 128, [](float x, float y) {
                           const float dx = x - 0.5f, dy = y - 0.5f;
                           const float along = std::max(std::fabs(dx), std::fabs(dy));
                           const float across = std::min(std::fabs(dx), std::fabs(dy));
                           const bool inside =
                               along > 0.36f && along < 0.49f && across < (along - 0.36f) * 0.9f;
                           return inside ? kWhite : kClear;
                       }});
    sprites.push_back({"ui/pause", 64, 64, [](float x, float y) {
                           const bool bar =
                               y > 0.2f && y < 0.8f && ((x > 0.25f && x < 0.42f) || (x > 0.58f && x < 0.75f));
                           return bar ? kWhite : kClear;
                       }});
    // Location icons: a fir on green, a snowy fir on pale blue, a russet tree on amber.
    auto icon = [](Rgba ground, Rgba tree) {
        return [=](float x, float y) {
            const float d = std::hypot(x - 0.5f, y - 0.5f);
            const float disc = Cover(d - 0.48f, 1.0f / 128.0f);
            const bool fir = y > 0.2f && y < 0.75f && std::fabs(x - 0.5f) < (y - 0.2f) * 0.5f;
            const bool trunk = y >= 0.75f && y < 0.85f && std::fabs(x - 0.5f) < 0.05f;
            const Rgba c = fir ? tree : trunk ? Rgba{110, 72, 40, 255} : ground;
            return WithAlpha(c, disc);
        };
    };
    sprites.push_back({"location_forest", 128, 128, icon({120, 180, 90, 255}, {40, 110, 50, 255})});
    sprites.push_back({"location_snow", 128, 128, icon({190, 215, 240, 255}, {245, 250, 255, 255})});
    sprites.push_back({"location_autumn", 128, 128, icon({235, 190, 130, 255}, {196, 98, 36, 255})});
    return sprites;
}

std::vector<uint8_t> Encode(const Sprite& sprite) {
    std::vector<uint8_t> pixels(static_cast<size_t>(sprite.width) * sprite.height * 4);
    for (int y = 0; y < sprite.height; ++y) {
        for (int x = 0; x < sprite.width; ++x) {
            const Rgba c = sprite.shade((static_cast<float>(x) + 0.5f) / static_cast<float>(sprite.width),
                                        (static_cast<float>(y) + 0.5f) / static_cast<float>(sprite.height));
            uint8_t* p = &pixels[(static_cast<size_t>(y) * sprite.width + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    std::vector<uint8_t> png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<uint8_t>*>(context);
            const auto* bytes = static_cast<const uint8_t*>(data);
            out->insert(out->end(), bytes, bytes + size);
        },
        &png, sprite.width, sprite.height, 4, pixels.data(), sprite.width * 4);
    return png;
}

} // namespace

int main(int argc, char** argv) {
    return GeneratedFiles::Run("sprite_writer", argc, argv, [] {
        std::vector<GeneratedFiles::File> files;
        for (const Sprite& sprite : ShippedSprites()) {
            files.push_back({sprite.name + ".png", Encode(sprite)});
        }
        return files;
    });
}
