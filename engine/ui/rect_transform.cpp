#include "engine/ui/rect_transform.h"
#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {

// Grows with every change of any rectangle's shape: cached rectangles computed before are stale. It starts
// above the stamp of a rectangle never computed.
uint64_t g_shapeChanges = 1;

// Marks the shapes changed when the field takes other bits (a zero of the other sign included).
void Assign(Vec2& field, Vec2 value) {
    if (std::memcmp(&field, &value, sizeof field) != 0) {
        ++g_shapeChanges;
    }
    field = value;
}

} // namespace

RectTransform::RectTransform() {
    ++g_shapeChanges;
}

RectTransform::~RectTransform() {
    ++g_shapeChanges;
}

void RectTransform::Reflect(FieldVisitor& visitor) {
    // A visitor may write any field.
    ++g_shapeChanges;
    // The anchored position follows direct moves of the node; take them in first so a writer or a copy
    // sees where the element is (and a reader's value then stands).
    SyncFromNode();
    _fieldsVisited = true;
    visitor.Field("anchorMin", _anchorMin);
    visitor.Field("anchorMax", _anchorMax);
    visitor.Field("pivot", _pivot);
    visitor.Field("anchoredPosition", _anchoredPosition);
    visitor.Field("sizeDelta", _sizeDelta);
}

namespace {

Vec2 Xy(Vec3 v) {
    return {v.x, v.y};
}

} // namespace

RectTransform& RectTransform::Of(Node& node) {
    if (RectTransform* existing = node.GetComponent<RectTransform>()) {
        return *existing;
    }
    return *node.AddComponent<RectTransform>();
}

void RectTransform::OnCreate() {
    // A node moved after the fields were set (a copy placed elsewhere) keeps its place.
    SyncFromNode();
    // Fields set before the component came alive (a loaded or copied element) place the node now; one
    // added in code has just taken its anchored position from the node.
    if (_fieldsVisited) {
        Apply();
    }
}

RectTransform* RectTransform::ParentRectTransform() const {
    const Node* parent = GetNode().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = ParentRectTransform();
    return parent ? parent->GetRect() : Rect{};
}

// The point in the parent's local space from which the anchored position counts. For a parent 200
// wide with pivot 0.5, x starts at -100; anchors 0 and 1 with an own pivot of 0.25 give the
// fraction 0.25, so the reference x is -100 + 50 = -50.
Vec2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    const Vec2 fraction = _anchorMin + Vec2::Scale(_anchorMax - _anchorMin, _pivot);
    return parent.Min() + Vec2::Scale(parent.Size(), fraction);
}

Rect RectTransform::GetRect() const {
    const uint64_t hierarchy = GetNode().GetScene().HierarchyChangeCount();
    if (_rectShapes == g_shapeChanges && _rectHierarchy == hierarchy) {
        return _rect;
    }
    const Vec2 size = Vec2::Scale(ParentRect().Size(), _anchorMax - _anchorMin) + _sizeDelta;
    _rect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    _rectShapes = g_shapeChanges;
    _rectHierarchy = hierarchy;
    return _rect;
}

void RectTransform::SyncFromNode() const {
    const Vec2 local = Xy(GetNode().LocalPosition());
    // An unmoved node keeps its stored anchored position even when the parent's rectangle has
    // changed, which is what lets Apply carry it along.
    if (_synced && local == _writtenLocal) {
        return;
    }
    // Uses the current anchors and pivot, so setters must sync before changing them; otherwise a
    // direct move would be converted against the new reference point.
    _anchoredPosition = local - AnchorReference();
    _writtenLocal = local;
    _synced = true;
}

void RectTransform::ApplyToNode() {
    Node& node = GetNode();
    const Vec2 local = AnchorReference() + _anchoredPosition;
    const Vec3 current = node.LocalPosition();
    if (local.x != current.x || local.y != current.y) {
        node.SetLocalPosition({local.x, local.y, current.z});
    }
    // Recorded even when the node was already in place, so that the next sync does not take this
    // position for a direct move.
    _writtenLocal = local;
    _synced = true;
}

void RectTransform::RefreshChildren() {
    Node& node = GetNode();
    // Apply calls this for each child in turn, so the whole subtree follows. A child without a
    // RectTransform ends the descent there, matching ParentRect, which looks only at the direct
    // parent.
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        if (RectTransform* child = node.Child(i)->GetComponent<RectTransform>()) {
            // A child moved directly keeps the place it was moved to.
            child->SyncFromNode();
            child->Apply();
        }
    }
}

void RectTransform::Apply() {
    ApplyToNode();
    RefreshChildren();
}

Vec2 RectTransform::AnchoredPosition() const {
    SyncFromNode();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    SyncFromNode();
    _anchoredPosition = position;
    // Position does not enter GetRect, so the children's layout is unaffected and only this node
    // is written.
    ApplyToNode();
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
    SyncFromNode();
    Assign(_anchorMin, anchor);
    Apply();
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
    SyncFromNode();
    Assign(_anchorMax, anchor);
    Apply();
}

void RectTransform::SetPivot(Vec2 pivot) {
    SyncFromNode();
    Assign(_pivot, pivot);
    Apply();
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    SyncFromNode();
    Assign(_sizeDelta, sizeDelta);
    Apply();
}

void RectTransform::Place(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta) {
    SyncFromNode();
    Assign(_anchorMin, anchorMin);
    Assign(_anchorMax, anchorMax);
    _anchoredPosition = anchoredPosition;
    Assign(_sizeDelta, sizeDelta);
    Apply();
}

Vec2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Vec2::Scale(_sizeDelta, _pivot);
}

Vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vec2::Scale(_sizeDelta, Vec2::One() - _pivot);
}

void RectTransform::SetOffsetMin(Vec2 offset) {
    // OffsetMin syncs, so _anchoredPosition is up to date when read below. The opposite corner
    // stays put: with pivot 0.5, anchored x 10 and size delta 100, the offsets are -40 and 60;
    // setting the lower one to -30 gives x 15 and size delta 90, and the upper is still 60.
    const Vec2 change = offset - OffsetMin();
    Place(_anchorMin, _anchorMax, _anchoredPosition + Vec2::Scale(change, Vec2::One() - _pivot),
          _sizeDelta - change);
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    const Vec2 change = offset - OffsetMax();
    Place(_anchorMin, _anchorMax, _anchoredPosition + Vec2::Scale(change, _pivot), _sizeDelta + change);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Vec2 parentSize = ParentRect().Size();
    Vec2 sizeDelta = _sizeDelta;
    if (axis == 0) {
        // Takes off what the anchors already span: for a width of 120 under a parent 200 wide with
        // anchors 0.25 and 0.75, the size delta is 120 - 100 = 20.
        sizeDelta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
    } else {
        sizeDelta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
    }
    SetSizeDelta(sizeDelta);
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    SyncFromNode();
    const Rect rect = GetRect();
    const Node& node = GetNode();
    return {node.TransformPoint({rect.XMin(), rect.YMin(), 0.0f}),
            node.TransformPoint({rect.XMin(), rect.YMax(), 0.0f}),
            node.TransformPoint({rect.XMax(), rect.YMax(), 0.0f}),
            node.TransformPoint({rect.XMax(), rect.YMin(), 0.0f})};
}

Rect RectTransform::WorldRect() const {
    const std::array<Vec3, 4> corners = GetWorldCorners();
    Vec2 low = Xy(corners[0]);
    Vec2 high = low;
    // All four corners are needed because the node may be rotated: an unscaled 100 by 100 square
    // turned 45 degrees has bounds of about 141 by 141.
    for (const Vec3& corner : corners) {
        low = Vec2::Min(low, Xy(corner));
        high = Vec2::Max(high, Xy(corner));
    }
    return Rect::FromMinMax(low, high);
}

Vec2 RectTransform::ScreenPointToLocalPoint(Vec2 screenPoint) const {
    const Node& node = GetNode();
    // Screen pixels are used directly as world x and y, so this relies on a canvas where the two
    // coincide; the node's own z supplies the depth.
    return Xy(node.InverseTransformPoint({screenPoint.x, screenPoint.y, node.Position().z}));
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    return GetRect().Contains(ScreenPointToLocalPoint(screenPoint));
}

} // namespace Engine
