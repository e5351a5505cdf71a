#pragma once

#include "engine/core/ref.h"
#include "engine/core/vector2.h"
#include "engine/input/input.h"
#include "engine/scene/scene_service.h"
#include "engine/ui/pointer_handlers.h"

#include <vector>

namespace Engine {

class Canvas;
class Graphic;
class Node;

// Delivers the primary pointer to the interface, in the UI phase after layout. The pointer is a touch:
// it is over things only while pressed.
//
// Hits: the topmost raycast target under the pointer (an active, enabled Graphic that is a raycast
// target, not under a CanvasGroup that lets raycasts through): canvases by sorting order, and inside a
// canvas later siblings and children over earlier ones and their parents.
//
// A press sends enter to the hit node and its ancestors (nearest first), then pointer down to the
// nearest down handler (or, lacking one, click handler) at or above it. Moving while pressed sends
// exit to what the pointer left, enter to what it came over, and drag to the drag handler found at the
// press. A release sends pointer up to the node that took the press, then click when the click
// handler under the pointer is the one found at the press, then exit to everything it was over. The
// presses and releases of a frame are replayed in order, so a tap inside one frame clicks.
class EventSystem : public SceneService {
public:
    explicit EventSystem(Scene& scene);
    ~EventSystem() override;

    // The topmost raycast target at a screen point, or null.
    Graphic* Raycast(Vec2 screenPoint) const;
    // Whether the pointer is over an interface element now.
    bool IsPointerOverUi() const;
    Node* PressTarget() const { return _press.Get(); }
    bool IsPressed() const { return _pressed; }

    void RunPhase(FramePhase phase) override;

private:
    void Press(Vec2 position);
    void Move(Vec2 position);
    void Release(Vec2 position);
    // Sends exit and enter for a change of the node under the pointer (null: over nothing).
    void Hover(Node* hit, PointerEventData& data);
    PointerEventData MakeData(Vec2 position, Node* hit);

    bool _pressed = false;
    Vec2 _pressPosition;
    Vec2 _lastPosition;
    Ref<Node> _press;
    Ref<Node> _click;
    Ref<Node> _drag;
    // Nodes that got enter and not yet exit, nearest first.
    std::vector<Ref<Node>> _hovered;
    // Kept from frame to frame so hit tests and the phase allocate nothing once grown: the root canvases
    // of the last hit test, and the copy of the frame's pointer transitions being replayed.
    mutable std::vector<Canvas*> _roots;
    std::vector<Input::PointerTransition> _transitions;
};

} // namespace Engine
