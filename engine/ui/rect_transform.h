#pragma once

#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/scene/component.h"
#include "engine/ui/rect.h"

#include <array>
#include <cstdint>

namespace Engine {

class Node;

// The rectangle of an interface element, laid out in its parent's rectangle (the parent node's
// RectTransform; none counts as an empty rectangle at the parent's origin).
//
// Anchors are fractions of the parent's rectangle (anchorMin = anchorMax pins a point; apart they
// stretch); the pivot is a fraction of the element's own rectangle. The element's size is the anchors'
// span of the parent plus sizeDelta, and its pivot sits at anchoredPosition from the anchor reference
// point (the anchors' corners blended by the pivot). The node's local x and y follow from that (z is
// left alone): under a screen-space canvas the world position of a node is in screen pixels.
//
// The node may also be moved directly (SetPosition to put a marker at a screen point): the rectangle
// then takes the new place as its anchored position. When a parent's rectangle changes, elements keep
// their anchored position and size delta and move or stretch with it.
class RectTransform : public Component {
public:
    // The RectTransform of a node, added when missing.
    static RectTransform& Of(Node& node);

    RectTransform();
    ~RectTransform() override;

    Vec2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vec2 anchor);
    Vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vec2 anchor);
    Vec2 Pivot() const { return _pivot; }
    void SetPivot(Vec2 pivot);
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vec2 sizeDelta);
    // Sets anchors, position and size delta together (one re-layout).
    void Place(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta);

    // The lower-left and upper-right corners relative to the anchor corners.
    Vec2 OffsetMin() const;
    void SetOffsetMin(Vec2 offset);
    Vec2 OffsetMax() const;
    void SetOffsetMax(Vec2 offset);

    // Own rectangle in local coordinates, relative to the pivot.
    Rect GetRect() const;
    Vec2 Size() const { return GetRect().Size(); }
    // Sets the width (axis 0) or height (axis 1) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // World corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> GetWorldCorners() const;
    // The world-space bounds of the corners (screen pixels under a screen-space canvas).
    Rect WorldRect() const;
    // A screen point in local coordinates (relative to the pivot), in the element's plane.
    Vec2 ScreenPointToLocalPoint(Vec2 screenPoint) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    RectTransform* ParentRectTransform() const;

    // Designer fields: "anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta". A loaded or
    // copied rectangle places its node in OnCreate.
    void Reflect(FieldVisitor& visitor) override;
    void OnCreate() override;

private:
    Rect ParentRect() const;
    Vec2 AnchorReference() const;
    // Takes a direct move of the node as the new anchored position.
    void SyncFromNode() const;
    // Puts the node where the rectangle says; then the children, whose parent rectangle may have changed.
    void Apply();
    void ApplyToNode();
    void RefreshChildren();

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _sizeDelta{100.0f, 100.0f};
    mutable Vec2 _anchoredPosition;
    // The local x and y last written to the node; anything else there was a direct move.
    mutable Vec2 _writtenLocal;
    mutable bool _synced = false;
    // Reflect ran before OnCreate: the fields were loaded or copied.
    bool _fieldsVisited = false;
    // GetRect as last computed, while no rectangle's shape (anchors, pivot, size delta; a rectangle made
    // or removed) and the scene's hierarchy have changed since: a rectangle follows only from those.
    mutable Rect _rect;
    mutable uint64_t _rectShapes = 0;
    mutable uint64_t _rectHierarchy = 0;
};

} // namespace Engine
