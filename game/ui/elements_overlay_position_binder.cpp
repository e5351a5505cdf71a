/*
 * Holds pairs of an interface element and a world point and, on each update, projects every live
 * point through the camera and moves its element there. The element is the key for adding and
 * removing. The camera is cached and looked up again when the cached reference is empty.
 */
#include "game/ui/elements_overlay_position_binder.h"

#include <algorithm>

namespace Ui::Components {

ElementsOverlayPositionBinder::ElementsOverlayPositionBinder() : _camera(Engine::Camera::Main()) {}

void ElementsOverlayPositionBinder::AddElement(Engine::Node* element, Engine::Node* bindPoint) {
    if (!element) {
        return;
    }
    const bool bound = std::any_of(_boundElements.begin(), _boundElements.end(),
                                   [element](const auto& pair) { return pair.first.Get() == element; });
    // A second bind of the same element is ignored even with another bindPoint; remove it first to
    // move it to a new point.
    if (!bound) {
        _boundElements.emplace_back(element, bindPoint);
    }
}

void ElementsOverlayPositionBinder::RemoveElement(Engine::Node* element) {
    std::erase_if(_boundElements, [element](const auto& pair) { return pair.first.Get() == element; });
}

void ElementsOverlayPositionBinder::UpdatePositions() {
    Engine::Camera* camera = GetCamera();
    if (!camera) {
        return;
    }
    for (const auto& [element, bindPoint] : _boundElements) {
        Engine::Node* shown = element.Get();
        const Engine::Node* point = bindPoint.Get();
        if (shown && point) {
            shown->SetPosition(camera->WorldToScreenPoint(point->Position()));
        }
    }
}

Engine::Camera* ElementsOverlayPositionBinder::GetCamera() {
    if (!_camera) {
        _camera = Engine::Camera::Main();
    }
    return _camera.Get();
}

} // namespace Ui::Components
