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

using NameMatch = ScreenReader::NameMatch;

NameMatch MatchName(const std::string& name, const ScreenNames& names) {
    NameMatch match;
    match.button = std::find(names.buttons.begin(), names.buttons.end(), name) != names.buttons.end();
    match.selectedMarker = !names.selectedMarker.empty() && name == names.selectedMarker;
    match.targetCircle = !names.targetCircle.empty() && name == names.targetCircle;
    match.aimMarker = !names.aimMarker.empty() && name == names.aimMarker;
    return match;
}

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

// What a named node shows: a button, and the first drawn node of each marker name (a node of a marker's
// name that is not drawn leaves the place to the next one).
void Look(const Node& node, NameMatch match, ScreenView& view) {
    if (match.button) {
        // A control is something drawn that the pointer can hit; any pressable component may sit on it.
        const Graphic* face = node.GetComponent<Graphic>();
        if (face != nullptr && face->Enabled() && face->RaycastTarget()) {
            if (auto seen = See(node)) {
                const Button* button = node.GetComponent<Button>();
                seen->interactable = CanvasGroup::AllowsInteraction(node) &&
                                     CanvasGroup::AllowsRaycasts(node) &&
                                     (button == nullptr || (button->Enabled() && button->IsInteractable()));
                view.buttons.push_back(*seen);
            }
        }
    }
    const auto keepFirst = [&](bool wanted, std::optional<SeenElement>& slot) {
        if (wanted && !slot) {
            slot = See(node);
        }
    };
    keepFirst(match.selectedMarker, view.selectedMarker);
    keepFirst(match.targetCircle, view.targetCircle);
    keepFirst(match.aimMarker, view.aimMarker);
}

void Visit(const Node& node, const ScreenNames& names, ScreenView& view) {
    if (!node.ActiveSelf()) {
        return;
    }
    if (const NameMatch match = MatchName(node.Name(), names); match.Any()) {
        Look(node, match, view);
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        Visit(*node.Child(i), names, view);
    }
}

// Every node of a wanted name, active or not, in the order a walk from the roots meets them.
void Index(const Node& node, const ScreenNames& names, std::vector<ScreenReader::Entry>& out) {
    if (const NameMatch match = MatchName(node.Name(), names); match.Any()) {
        out.push_back({&node, match});
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        Index(*node.Child(i), names, out);
    }
}

// The walk skips a node below one switched off.
bool OnAnActivePath(const Node& node) {
    for (const Node* current = &node; current != nullptr; current = current->Parent()) {
        if (!current->ActiveSelf()) {
            return false;
        }
    }
    return true;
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

ScreenReader::ScreenReader(const Scene& scene, ScreenNames names) : _scene(scene), _names(std::move(names)) {}

ScreenView ScreenReader::Read(double time) {
    if (!_indexed || _indexedAt != _scene.HierarchyChangeCount()) {
        _entries.clear();
        for (size_t i = 0; i < _scene.RootCount(); ++i) {
            Index(*_scene.Root(i), _names, _entries);
        }
        _indexed = true;
        _indexedAt = _scene.HierarchyChangeCount();
    }
    ScreenView view;
    view.time = time;
    for (const Entry& entry : _entries) {
        if (OnAnActivePath(*entry.node)) {
            Look(*entry.node, entry.match, view);
        }
    }
    view.aheadPoint = SeeAhead(_scene, _names.ahead);
    return view;
}

} // namespace Engine
