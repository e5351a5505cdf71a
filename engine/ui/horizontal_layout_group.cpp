/*
 * Places children in a row in two passes over the same filtered set: the first adds up widths and
 * counts, the second walks a running x and pins each child. While enabled, the group is registered
 * with the UiLayoutSystem, and enabling also lays out at once. The pinned size is the size just
 * read, so repeating the layout with unchanged input moves nothing.
 */
#include "engine/ui/horizontal_layout_group.h"
#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout_system.h"

namespace Engine {

void RectOffset::Reflect(FieldVisitor& visitor) {
    visitor.Field("left", left);
    visitor.Field("right", right);
    visitor.Field("top", top);
    visitor.Field("bottom", bottom);
}

void HorizontalLayoutGroup::Reflect(FieldVisitor& visitor) {
    visitor.Field("padding", _padding);
    visitor.Field("spacing", _spacing);
    visitor.Field("childAlignment", _childAlignment);
    visitor.Field("reverseArrangement", _reverse);
}

namespace {

RectTransform* LaidOut(const Node& child) {
    // Only the child's own active flag counts, so a group under an inactive parent still measures
    // its children.
    if (!child.ActiveSelf() || child.IsDestroying()) {
        return nullptr;
    }
    return child.GetComponent<RectTransform>();
}

// Calls visit(rect) for each laid-out child in child order (reversed on request); walks the children in
// place, as the layout runs every frame.
template <typename Visit> void ForEachLaidOutChild(const Node& node, bool reverse, Visit&& visit) {
    const size_t count = node.ChildCount();
    for (size_t i = 0; i < count; ++i) {
        if (RectTransform* rect = LaidOut(*node.Child(reverse ? count - 1 - i : i))) {
            visit(*rect);
        }
    }
}

} // namespace

float HorizontalLayoutGroup::PreferredWidth() const {
    float width = _padding.left + _padding.right;
    size_t children = 0;
    ForEachLaidOutChild(GetNode(), false, [&](const RectTransform& child) {
        width += child.Size().x;
        ++children;
    });
    // The count is unsigned, so subtracting 1 from zero would wrap to a huge number; Rebuild
    // returns early for the same reason.
    if (children > 1) {
        width += _spacing * static_cast<float>(children - 1);
    }
    return width;
}

void HorizontalLayoutGroup::Rebuild() {
    const Rect rect = RectTransform::Of(GetNode()).GetRect();
    size_t children = 0;
    float childWidths = 0.0f;
    ForEachLaidOutChild(GetNode(), false, [&](const RectTransform& child) {
        childWidths += child.Size().x;
        ++children;
    });
    if (children == 0) {
        return;
    }
    const float contentWidth = _spacing * static_cast<float>(children - 1) + childWidths;
    const float availableWidth = rect.width - _padding.left - _padding.right;
    const float availableHeight = rect.height - _padding.top - _padding.bottom;
    // Free space is shared out by the alignment fraction. Width 300, padding 10 on both sides, two
    // children of 50 and spacing 20: content 120, available 280, and a fraction of 0.5 starts the
    // row at 10 + 160 * 0.5 = 90. A row that is too wide makes the free space negative and spills
    // over by the same fraction.
    float x = _padding.left + (availableWidth - contentWidth) * HorizontalFraction(_childAlignment);
    ForEachLaidOutChild(GetNode(), _reverse, [&](RectTransform& child) {
        const Vec2 size = child.Size();
        const Vec2 pivot = child.Pivot();
        // Measured downwards from the top edge. With 100 available, no padding, a child 40 high
        // and a fraction of 0.5, y is 30; a pivot of 0.5 then gives an anchored y of -(30 + 20) =
        // -50.
        const float y = _padding.top + (availableHeight - size.y) * VerticalFractionFromTop(_childAlignment);
        // Pinned to the top-left corner: the anchored position is the pivot's offset from that corner.
        const Vec2 position{x + size.x * pivot.x, -(y + size.y * (1.0f - pivot.y))};
        const Vec2 corner{0.0f, 1.0f};
        // Place also re-applies the child's descendants, so a child already in position is
        // skipped.
        if (child.AnchorMin() != corner || child.AnchorMax() != corner ||
            child.AnchoredPosition() != position || child.SizeDelta() != size) {
            child.Place(corner, corner, position, size);
        }
        x += size.x + _spacing;
    });
}

void HorizontalLayoutGroup::OnEnable() {
    GetScene().Service<UiLayoutSystem>().AddLayoutGroup(*this);
    Rebuild();
}

void HorizontalLayoutGroup::OnDisable() {
    // With no layout system to be found there is nothing to leave, and disabling does nothing.
    if (UiLayoutSystem* system = GetScene().FindService<UiLayoutSystem>()) {
        system->RemoveLayoutGroup(*this);
    }
}

} // namespace Engine
