#include "engine/ui/horizontal_layout_group.h"
#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout_system.h"

#include <algorithm>
#include <vector>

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

std::vector<RectTransform*> LaidOutChildren(const Node& node, bool reverse) {
    std::vector<RectTransform*> children;
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        const Node* child = node.Child(i);
        if (!child->ActiveSelf() || child->IsDestroying()) {
            continue;
        }
        if (RectTransform* rect = child->GetComponent<RectTransform>()) {
            children.push_back(rect);
        }
    }
    if (reverse) {
        std::reverse(children.begin(), children.end());
    }
    return children;
}

} // namespace

float HorizontalLayoutGroup::PreferredWidth() const {
    const std::vector<RectTransform*> children = LaidOutChildren(GetNode(), false);
    float width = _padding.left + _padding.right;
    for (const RectTransform* child : children) {
        width += child->Size().x;
    }
    if (children.size() > 1) {
        width += _spacing * static_cast<float>(children.size() - 1);
    }
    return width;
}

void HorizontalLayoutGroup::Rebuild() {
    const Rect rect = RectTransform::Of(GetNode()).GetRect();
    const std::vector<RectTransform*> children = LaidOutChildren(GetNode(), _reverse);
    if (children.empty()) {
        return;
    }
    float contentWidth = _spacing * static_cast<float>(children.size() - 1);
    for (const RectTransform* child : children) {
        contentWidth += child->Size().x;
    }
    const float availableWidth = rect.width - _padding.left - _padding.right;
    const float availableHeight = rect.height - _padding.top - _padding.bottom;
    float x = _padding.left + (availableWidth - contentWidth) * HorizontalFraction(_childAlignment);
    for (RectTransform* child : children) {
        const Vec2 size = child->Size();
        const Vec2 pivot = child->Pivot();
        const float y = _padding.top + (availableHeight - size.y) * VerticalFractionFromTop(_childAlignment);
        // Pinned to the top-left corner: the anchored position is the pivot's offset from that corner.
        const Vec2 position{x + size.x * pivot.x, -(y + size.y * (1.0f - pivot.y))};
        const Vec2 corner{0.0f, 1.0f};
        if (child->AnchorMin() != corner || child->AnchorMax() != corner ||
            child->AnchoredPosition() != position || child->SizeDelta() != size) {
            child->Place(corner, corner, position, size);
        }
        x += size.x + _spacing;
    }
}

void HorizontalLayoutGroup::OnEnable() {
    GetScene().Service<UiLayoutSystem>().AddLayoutGroup(*this);
    Rebuild();
}

void HorizontalLayoutGroup::OnDisable() {
    if (UiLayoutSystem* system = GetScene().FindService<UiLayoutSystem>()) {
        system->RemoveLayoutGroup(*this);
    }
}

} // namespace Engine
