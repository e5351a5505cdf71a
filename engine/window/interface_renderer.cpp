/*
 * Turns the active interface tree into textured quads and triangles in screen pixels. Draw takes
 * the root canvases from UiLayoutSystem, sets the blend state and walks each root with DrawTree,
 * which hands images to DrawImage and texts to DrawText along with the alpha reached so far. Both
 * add their shapes to the shared _batch, so they work only between its Begin and Flush in Draw.
 * What is drawn later lies on top.
 */
#include "engine/window/interface_renderer.h"

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout_system.h"
#include "engine/window/gl.h"
#include "engine/window/text_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {

namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float kPi = 3.14159265f;

ColorRGBA Faded(ColorRGBA color, float alpha) {
    color.a *= alpha;
    return color;
}

// Where a ray from `from` at `angle` (radians, 0 along +x, counter-clockwise) leaves the rectangle.
Vec2 RectExit(Rect rect, Vec2 from, float angle) {
    const float dx = std::cos(angle);
    const float dy = std::sin(angle);
    // The nearest edge ahead wins: from (50, 25) in a 100 x 50 rectangle at the origin, angle 0
    // gives t = 50 and the point (100, 25).
    float t = 1e9f;
    // Components near zero are skipped, and not only to avoid the division. From the bottom-left
    // corner straight up, rounding can leave dx slightly negative; the left edge would then give t
    // = 0 and collapse the ray onto the corner.
    if (dx > 1e-6f)
        t = std::min(t, (rect.XMax() - from.x) / dx);
    if (dx < -1e-6f)
        t = std::min(t, (rect.XMin() - from.x) / dx);
    if (dy > 1e-6f)
        t = std::min(t, (rect.YMax() - from.y) / dy);
    if (dy < -1e-6f)
        t = std::min(t, (rect.YMin() - from.y) / dy);
    return {from.x + dx * t, from.y + dy * t};
}

} // namespace

InterfaceRenderer::InterfaceRenderer(Scene& scene, std::filesystem::path contentFolder)
    : _scene(scene), _sprites(std::move(contentFolder)) {}

InterfaceRenderer::~InterfaceRenderer() = default;

void InterfaceRenderer::Draw(int width, int height) {
    if (!_fontsTried) {
        // Set before loading, so a missing font is tried and logged once, not every frame. Loading
        // waits for the first Draw because it creates textures.
        _fontsTried = true;
        std::string error;
        if (!_regular.Load(kRegularFont, error)) {
            Log::Warning("texts are not drawn: " + error);
        }
        if (!_bold.Load(kBoldFont, error)) {
            Log::Warning("bold texts are drawn regular: " + error);
        }
    }
    const UiLayoutSystem* layout = _scene.FindService<UiLayoutSystem>();
    if (layout == nullptr) {
        return;
    }
    layout->RootCanvasesBottomToTop(_roots);
    glDisable(GL_DEPTH_TEST);
    // Quads run counter-clockwise but radial slices run clockwise, so culling would drop one of
    // the two.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    _batch.Begin(Mat4::ScreenPixels(static_cast<float>(width), static_cast<float>(height)));
    for (Canvas* canvas : _roots) {
        if (canvas->IsActiveAndEnabled()) {
            const Node& node = canvas->GetNode();
            DrawTree(node, CanvasGroup::EffectiveAlpha(node));
        }
    }
    // Flushed while blending is still on, so whatever the batch still holds is drawn with it.
    _batch.Flush();
    glDisable(GL_BLEND);
}

// Draws the node's own components in order, then recurses, which puts children over their parent.
// An inactive node or an alpha of 0 ends the walk for the whole subtree.
void InterfaceRenderer::DrawTree(const Node& node, float alpha) {
    if (!node.ActiveInHierarchy() || alpha <= 0.0f) {
        return;
    }
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
        const Component* component = node.ComponentAt(i);
        if (component == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        if (const auto* image = dynamic_cast<const Image*>(component)) {
            DrawImage(*image, alpha);
        } else if (const auto* text = dynamic_cast<const Text*>(component)) {
            DrawText(*text, alpha);
        }
    }
    for (const Node* child : node.Children()) {
        float childAlpha = alpha;
        if (const CanvasGroup* group = child->GetComponent<CanvasGroup>();
            group != nullptr && group->Enabled()) {
            // Replaces the inherited alpha instead of multiplying it, just as the root call takes
            // EffectiveAlpha as the complete value.
            childAlpha = CanvasGroup::EffectiveAlpha(*child);
        }
        DrawTree(*child, childAlpha);
    }
}

void InterfaceRenderer::DrawImage(const Image& image, float alpha) {
    const RectTransform* rect = image.GetNode().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const ColorRGBA color = Faded(image.Color(), alpha);
    if (color.a <= 0.0f) {
        return;
    }
    const std::array<Vec3, 4> corners =
        rect->GetWorldCorners(); // bottom-left, top-left, top-right, bottom-right
    _batch.SetTexture(_sprites.Get(image.Sprite()), false);
    const Vec3 bl = corners[0], tl = corners[1], tr = corners[2], br = corners[3];
    if (image.Type() != ImageType::Filled) {
        // v is 1 at the bottom and 0 at the top, because texture rows run downwards while screen y
        // runs up.
        _batch.Quad(bl, br, tr, tl, 0, 1, 1, 0, color);
        return;
    }
    const float amount = image.FillAmount();
    if (amount <= 0.0f) {
        return;
    }
    const int origin = image.FillOrigin();
    auto lerp = [](Vec3 a, Vec3 b, float t) { return a + (b - a) * t; };
    switch (image.GetFillMethod()) {
    case FillMethod::Horizontal: {
        // Origin 0 fills from the left, 1 from the right.
        const float from = origin == 1 ? 1.0f - amount : 0.0f;
        const float to = origin == 1 ? 1.0f : amount;
        // The same fractions cut both the shape and u, so the sprite is cropped, not squeezed.
        // With amount 0.25 and origin 1, the quad and u both span 0.75 to 1.
        _batch.Quad(lerp(bl, br, from), lerp(bl, br, to), lerp(tl, tr, to), lerp(tl, tr, from), from, 1, to,
                    0, color);
        return;
    }
    case FillMethod::Vertical: {
        // Origin 0 fills from the bottom, 1 from the top.
        const float from = origin == 1 ? 1.0f - amount : 0.0f;
        const float to = origin == 1 ? 1.0f : amount;
        // v runs against the fill: amount 0.25 from the bottom covers heights 0 to 0.25 and v from
        // 1 to 0.75.
        _batch.Quad(lerp(bl, tl, from), lerp(br, tr, from), lerp(br, tr, to), lerp(bl, tl, to), 0, 1 - from,
                    1, 1 - to, color);
        return;
    }
    default:
        break;
    }
    // Radial fills sweep clockwise from their origin around a centre: the middle (360), the middle of an
    // edge (180) or a corner (90).
    const Rect bounds = Rect::FromMinMax({bl.x, bl.y}, {tr.x, tr.y});
    Vec2 centre = bounds.Center();
    float start = 0.0f;
    float sweep = 2.0f * kPi;
    // Wraps any origin into 0 to 3 so it can index the tables below; the extra + 4 handles
    // negatives, so -1 becomes 3 and 5 becomes 1.
    const int o = ((origin % 4) + 4) % 4;
    if (image.GetFillMethod() == FillMethod::Radial360) {
        // Bottom, right, top, left.
        const float starts[4] = {-kPi / 2, 0.0f, kPi / 2, kPi};
        start = starts[o];
    } else if (image.GetFillMethod() == FillMethod::Radial180) {
        // From the bottom, left, top or right edge's middle, starting along that edge.
        const Vec2 centres[4] = {{bounds.Center().x, bounds.YMin()},
                                 {bounds.XMin(), bounds.Center().y},
                                 {bounds.Center().x, bounds.YMax()},
                                 {bounds.XMax(), bounds.Center().y}};
        // For the bottom edge the sweep starts at pi, pointing left, and falls through straight up
        // to 0, pointing right, so it stays inside the rectangle. The other entries follow the
        // same pattern.
        const float starts[4] = {kPi, kPi / 2, 0.0f, -kPi / 2};
        centre = centres[o];
        start = starts[o];
        sweep = kPi;
    } else {
        // From the bottom-left, top-left, top-right or bottom-right corner.
        const Vec2 centres[4] = {{bounds.XMin(), bounds.YMin()},
                                 {bounds.XMin(), bounds.YMax()},
                                 {bounds.XMax(), bounds.YMax()},
                                 {bounds.XMax(), bounds.YMin()}};
        // Each start points along one side of its corner, and a quarter turn clockwise ends on the
        // other: from the bottom-left, up and then right.
        const float starts[4] = {kPi / 2, 0.0f, -kPi / 2, kPi};
        centre = centres[o];
        start = starts[o];
        sweep = kPi / 2;
    }
    constexpr int kSegments = 96;
    const float filled = sweep * amount;
    // The slice count follows the fill, so slices keep about the same width: 0.25 gives 24 and
    // 0.001 still gives 1. Narrow slices matter because a rectangle corner falling between two
    // rays is cut by a straight side.
    const int segments = std::max(1, static_cast<int>(std::ceil(kSegments * amount)));
    auto vertex = [&](Vec2 p) {
        // Texture coordinates come from the point's place in the whole rectangle, so a partial
        // fill reveals the sprite without distorting it. A zero width or height gives 0 in place
        // of a division by zero.
        const float u = bounds.width > 0 ? (p.x - bounds.x) / bounds.width : 0.0f;
        const float v = bounds.height > 0 ? 1.0f - (p.y - bounds.y) / bounds.height : 0.0f;
        return QuadBatch::Vertex{p.x, p.y, 0, u, v, color.r, color.g, color.b, color.a};
    };
    const QuadBatch::Vertex hub = vertex(centre);
    for (int i = 0; i < segments; ++i) {
        // Clockwise: the angle falls as the fill grows.
        const float a0 = start - filled * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = start - filled * static_cast<float>(i + 1) / static_cast<float>(segments);
        _batch.Triangle(hub, vertex(RectExit(bounds, centre, a0)), vertex(RectExit(bounds, centre, a1)));
    }
}

void InterfaceRenderer::DrawText(const Text& text, float alpha) {
    // The regular face is required, since it also stands in for a bold face that did not load.
    if (!_regular.Loaded()) {
        return;
    }
    const RectTransform* rect = text.GetNode().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    std::vector<TextRun> runs = text.Runs();
    for (TextRun& run : runs) {
        run.color.a *= alpha;
    }
    // The absolute value keeps the text size positive when the node is mirrored by a negative
    // scale.
    const float pixelsPerUnit = std::fabs(text.GetNode().LossyScale().y);
    // Used for both layout and drawing, so a glyph's measurements and texture coordinates come
    // from the same atlas.
    const auto fontFor = [this](bool bold) -> const FontAtlas& {
        return bold && _bold.Loaded() ? _bold : _regular;
    };
    const std::vector<PlacedGlyph> glyphs =
        LayOutText(runs, rect->WorldRect(), text.Alignment(), pixelsPerUnit, fontFor);
    for (const PlacedGlyph& g : glyphs) {
        _batch.SetTexture(fontFor(g.bold).Texture(), true);
        // Italics are made by shearing: the top edge moves right by a fifth of the height, 4
        // pixels for a glyph 20 high, while the bottom stays put.
        const float slant = g.italic ? (g.y1 - g.y0) * 0.2f : 0.0f;
        _batch.Quad({g.x0, g.y0, 0}, {g.x1, g.y0, 0}, {g.x1 + slant, g.y1, 0}, {g.x0 + slant, g.y1, 0}, g.u0,
                    g.v0, g.u1, g.v1, g.color);
    }
}

} // namespace Engine
