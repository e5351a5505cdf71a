/*
 * Walks the scene's nodes depth first, records those with wanted names as screen rectangles, then
 * projects the way ahead through the main camera. Visit matches the names and fills the view,
 * while See decides whether a node is there for the eye. The view holds copies, so BotPlayer can
 * keep it and react to it later.
 */
#include "engine/bot/screen_view.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_registry.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace Engine {

namespace {

// Below this a faded element or a collapsed one is not there for the eye.
constexpr float VisibleAlpha = 0.01f;
constexpr float VisibleSize = 0.5f;

// Gives nothing when the rectangle is missing, disabled, faded or under half a pixel on either
// side. interactable starts true; Visit overrides it for buttons.
std::optional<SeenElement> See(const Node& node) {
    const RectTransform* rect = node.GetComponent<RectTransform>();
    if (rect == nullptr || !rect->Enabled() || CanvasGroup::EffectiveAlpha(node) < VisibleAlpha) {
        return std::nullopt;
    }
    const Rect area = rect->WorldRect();
    if (area.width < VisibleSize || area.height < VisibleSize) {
        return std::nullopt;
    }
    return SeenElement{node.Name(), area.Center(), area.Size(), true};
}

void Visit(const Node& node, const ScreenNames& names, ScreenView& view) {
    if (!node.ActiveSelf()) {
        return;
    }
    const std::string& name = node.Name();
    if (std::find(names.buttons.begin(), names.buttons.end(), name) != names.buttons.end()) {
        // A control is something drawn that the pointer can hit; any pressable component may sit on it.
        const Graphic* face = node.GetComponent<Graphic>();
        if (face != nullptr && face->Enabled() && face->RaycastTarget()) {
            if (auto seen = See(node)) {
                const Button* button = node.GetComponent<Button>();
                // A button that cannot be pressed stays in the list marked false, and
                // BotPlayer::Step looks past it to the next.
                seen->interactable = CanvasGroup::AllowsInteraction(node) &&
                                     CanvasGroup::AllowsRaycasts(node) &&
                                     (button == nullptr || (button->Enabled() && button->IsInteractable()));
                view.buttons.push_back(*seen);
            }
        }
    }
    // The slot stays empty if See finds the node invisible, so a later node of the same name can
    // still fill it.
    const auto keepFirst = [&](const std::string& wanted, std::optional<SeenElement>& slot) {
        if (!slot && !wanted.empty() && name == wanted) {
            slot = See(node);
        }
    };
    keepFirst(names.selectedMarker, view.selectedMarker);
    keepFirst(names.targetCircle, view.targetCircle);
    keepFirst(names.aimMarker, view.aimMarker);
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        Visit(*node.Child(i), names, view);
    }
}

// A point this far down the way ahead stands for the horizon.
constexpr float HorizonDistance = 1000.0f;

std::optional<Vec2> SeeAhead(const Scene& scene, Vec3 ahead) {
    const CameraRegistry* cameras = scene.FindService<CameraRegistry>();
    const Camera* camera = cameras != nullptr ? cameras->Main() : nullptr;
    if (camera == nullptr) {
        return std::nullopt;
    }
    // Starting from the camera itself leaves its position out of the result: turning the camera
    // moves the point, travelling does not.
    const Vec3 far = camera->GetNode().Position() + ahead.Normalized() * HorizonDistance;
    const Vec3 screen = camera->WorldToScreenPoint(far);
    // Behind the camera the projection comes out mirrored, so a point there counts as unseen; one
    // in front may still lie outside the screen.
    if (screen.z <= 0.0f) {
        return std::nullopt;
    }
    return Vec2{screen.x, screen.y};
}

} // namespace

ScreenView ScreenView::Read(const Scene& scene, const ScreenNames& names, double time) {
    ScreenView view;
    view.time = time;
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        Visit(*scene.Root(i), names, view);
    }
    view.aheadPoint = SeeAhead(scene, names.ahead);
    return view;
}

} // namespace Engine
