#pragma once

#include "engine/scene/component.h"
#include "engine/ui/text_anchor.h"

namespace Engine {

class RectTransform;

// Space kept free inside a rectangle's edges, in canvas units.
struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    void Reflect(FieldVisitor& visitor);
};

// Lays its node's active children (those with a RectTransform) out left to right in child order
// (right to left when reversed), `spacing` apart, inside the padding, with the row and each child
// aligned by childAlignment. Children keep their own sizes; each is pinned to the group's top-left
// corner. Runs in every UI phase, and at once through Rebuild().
class HorizontalLayoutGroup : public Component {
public:
    const RectOffset& Padding() const { return _padding; }
    void SetPadding(RectOffset padding) { _padding = padding; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { _childAlignment = alignment; }
    bool ReverseArrangement() const { return _reverse; }
    void SetReverseArrangement(bool reverse) { _reverse = reverse; }

    // Padding plus the children's widths and the spacing between them.
    float PreferredWidth() const;

    void Rebuild();

    // Designer fields: "padding" {"left", "right", "top", "bottom"}, "spacing", "childAlignment",
    // "reverseArrangement".
    void Reflect(FieldVisitor& visitor) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    RectOffset _padding;
    float _spacing = 0.0f;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    bool _reverse = false;
};

} // namespace Engine
