#include "engine/content/content_check.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/button.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace Ui::Components {

namespace {

struct Box {
    Engine::Vec2 min;
    Engine::Vec2 max;
};

// The element's rectangle laid out in its parent's, as RectTransform places it.
Box Place(const Engine::RectTransform& rect, const Box& parent) {
    const Engine::Vec2 size = parent.max - parent.min;
    const Engine::Vec2 low = parent.min + Engine::Vec2::Scale(size, rect.AnchorMin());
    const Engine::Vec2 high = parent.min + Engine::Vec2::Scale(size, rect.AnchorMax());
    const Engine::Vec2 own = (high - low) + rect.SizeDelta();
    const Engine::Vec2 pivot = low + Engine::Vec2::Scale(high - low, rect.Pivot()) + rect.AnchoredPosition();
    const Engine::Vec2 min = pivot - Engine::Vec2::Scale(own, rect.Pivot());
    return {min, min + own};
}

// The button's rectangle on its canvas at the canvas's reference resolution, and that canvas; nullopt
// when the button is not under a scaled canvas of RectTransforms (nothing to measure against).
std::optional<std::pair<Box, Box>> OnCanvas(const Engine::Node& node) {
    std::vector<const Engine::RectTransform*> chain;
    const Engine::Node* top = &node;
    for (const Engine::Node* step = &node; step; step = step->Parent()) {
        const auto* rect = step->GetComponent<Engine::RectTransform>();
        if (!rect) {
            break;
        }
        chain.push_back(rect);
        top = step;
    }
    const auto* scaler = top->GetComponent<Engine::CanvasScaler>();
    if (!scaler || chain.size() < 2) {
        return std::nullopt;
    }
    const Box canvas{{0, 0}, scaler->ReferenceResolution()};
    Box box = canvas;
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
        box = Place(**it, box);
    }
    return std::pair{box, canvas};
}

} // namespace

// A button the player cannot press holds whatever waits on it (the start or continue button) for ever:
// it has a size (between point anchors sizeDelta is its size) and some of it lies on its canvas.
void Button::CheckContent(Engine::ContentCheck& check) const {
    // The game locks a button only while it shows or hides; one authored locked would never unlock.
    if (!interactable && (!upHandler.calls.empty() || !downHandler.calls.empty())) {
        check.Fail("interactable", "a button with calls to make starts interactable; locked, it could never "
                                   "be pressed");
        return;
    }
    const auto* rect = GetNode().GetComponent<Engine::RectTransform>();
    if (!rect) {
        return;
    }
    // Touches reach a button through a graphic that takes them, its own or a child's.
    const auto graphics = GetNode().GetComponentsInChildren<Engine::Graphic>(true);
    if (!graphics.empty() && std::none_of(graphics.begin(), graphics.end(),
                                          [](const Engine::Graphic* g) { return g->RaycastTarget(); })) {
        check.FailOn(*graphics.front(), "raycastTarget",
                     "no graphic of the button takes touches (raycastTarget), so it can never be pressed");
        return;
    }
    const Engine::Vec2 anchorMin = rect->AnchorMin();
    const Engine::Vec2 anchorMax = rect->AnchorMax();
    const Engine::Vec2 size = rect->SizeDelta();
    if ((anchorMin.x == anchorMax.x && !(size.x > 0.0f)) ||
        (anchorMin.y == anchorMax.y && !(size.y > 0.0f))) {
        check.FailOn(*rect, "sizeDelta",
                     "a button needs a size above 0 to be pressed (between point anchors "
                     "sizeDelta is its size)");
        return;
    }
    const auto placed = OnCanvas(GetNode());
    if (!placed) {
        return;
    }
    const auto& [box, canvas] = *placed;
    const bool overlaps = box.max.x > canvas.min.x && box.min.x < canvas.max.x && box.max.y > canvas.min.y &&
                          box.min.y < canvas.max.y;
    if (!overlaps) {
        check.FailOn(
            *rect, "anchoredPosition",
            "the button lies off its canvas (at the canvas's reference resolution) and cannot be pressed");
    }
}

} // namespace Ui::Components
