/*
 * Fits a root canvas to the screen and keeps each canvas registered with the scene's layout system
 * while it is enabled. Refresh works out the scale factor first, because both the node's scale and
 * the rectangle's size depend on it.
 */
#include "engine/ui/canvas.h"
#include "engine/camera/screen.h"
#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout_system.h"

namespace Engine {

void Canvas::Reflect(FieldVisitor& visitor) {
    visitor.Field("sortingOrder", _sortingOrder);
}

bool Canvas::IsRootCanvas() const {
    // The search starts at the parent so that this canvas does not find itself.
    const Node* parent = GetNode().Parent();
    return !parent || parent->GetComponentInParent<Canvas>() == nullptr;
}

RectTransform& Canvas::GetRectTransform() {
    return RectTransform::Of(GetNode());
}

void Canvas::Refresh() {
    if (!IsRootCanvas()) {
        return;
    }
    const Vec2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const CanvasScaler* scaler = GetNode().GetComponent<CanvasScaler>();
    _scaleFactor = scaler && scaler->IsActiveAndEnabled() ? scaler->ComputeScaleFactor(screen) : 1.0f;

    Node& node = GetNode();
    const Vec3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    const Vec3 scale{_scaleFactor, _scaleFactor, _scaleFactor};
    // The node and rectangle are written only where a value differs, so refreshing for an
    // unchanged screen leaves them alone.
    if (node.LocalScale() != scale) {
        node.SetLocalScale(scale);
    }
    if (node.Position() != centre || node.Rotation() != Quat::Identity()) {
        node.SetPositionAndRotation(centre, Quat::Identity());
    }
    RectTransform& rect = GetRectTransform();
    // On a 1600 x 1200 screen with factor 2 the rectangle is 800 x 600 and the node sits at (800,
    // 600).
    const Vec2 size = screen / _scaleFactor;
    if (rect.AnchorMin() != Vec2::Zero() || rect.AnchorMax() != Vec2::Zero() ||
        rect.Pivot() != Vec2{0.5f, 0.5f} || rect.SizeDelta() != size) {
        rect.SetPivot({0.5f, 0.5f});
        rect.Place(Vec2::Zero(), Vec2::Zero(), rect.AnchoredPosition(), size);
    }
}

void Canvas::OnEnable() {
    GetScene().Service<UiLayoutSystem>().AddCanvas(*this);
    Refresh();
}

void Canvas::OnDisable() {
    // The layout system may not be there, in which case there is nothing to leave.
    if (UiLayoutSystem* system = GetScene().FindService<UiLayoutSystem>()) {
        system->RemoveCanvas(*this);
    }
}

} // namespace Engine
