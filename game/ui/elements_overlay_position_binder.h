#pragma once

#include "engine/camera/camera.h"
#include "engine/core/ref.h"
#include "engine/scene/node.h"

#include <utility>
#include <vector>

namespace Ui::Components {

// Keeps interface nodes over world nodes: each update puts every bound element at the main camera's
// screen position of its world node. Pairs with a destroyed node are skipped (and stay until removed).
class ElementsOverlayPositionBinder {
public:
    // Takes the main camera now; without one it looks again at each update.
    ElementsOverlayPositionBinder();

    // Binds element to bindPoint unless element is bound already.
    void AddElement(Engine::Node* element, Engine::Node* bindPoint);
    void RemoveElement(Engine::Node* element);
    void Clear() { _boundElements.clear(); }
    void UpdatePositions();

    size_t Count() const { return _boundElements.size(); }

private:
    Engine::Camera* GetCamera();

    Engine::Ref<Engine::Camera> _camera;
    // In binding order, so updates run the same way every time.
    std::vector<std::pair<Engine::Ref<Engine::Node>, Engine::Ref<Engine::Node>>> _boundElements;
};

} // namespace Ui::Components
