#pragma once

#include "engine/core/vector2.h"

namespace Engine {

class Node;

// One pointer event as the event system delivers it. Positions in screen pixels; the nodes are valid
// for the duration of the call.
struct PointerEventData {
    Vec2 position;
    Vec2 pressPosition;
    // Movement since the previous event of this pointer.
    Vec2 delta;
    // The node that took the press (null before one or after a press that hit nothing).
    Node* pressTarget = nullptr;
    // The topmost raycast target under the pointer (null over nothing).
    Node* hovered = nullptr;
};

// Interfaces a component implements to receive pointer events from the event system. Events go to
// every active and enabled component implementing the interface on the receiving node, which is the
// hit node or the nearest of its ancestors with such a component.
class IPointerDownHandler {
public:
    virtual void OnPointerDown(const PointerEventData& data) = 0;

protected:
    ~IPointerDownHandler() = default;
};

// Sent to the node that took the press, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual void OnPointerUp(const PointerEventData& data) = 0;

protected:
    ~IPointerUpHandler() = default;
};

// A press and a release on the same handler.
class IPointerClickHandler {
public:
    virtual void OnPointerClick(const PointerEventData& data) = 0;

protected:
    ~IPointerClickHandler() = default;
};

// The pointer came over the node or one of its children (while pressed: touch).
class IPointerEnterHandler {
public:
    virtual void OnPointerEnter(const PointerEventData& data) = 0;

protected:
    ~IPointerEnterHandler() = default;
};

// The pointer left the node and its children, or was lifted over them.
class IPointerExitHandler {
public:
    virtual void OnPointerExit(const PointerEventData& data) = 0;

protected:
    ~IPointerExitHandler() = default;
};

// The pressed pointer moved; sent to the drag handler found at the press.
class IDragHandler {
public:
    virtual void OnDrag(const PointerEventData& data) = 0;

protected:
    ~IDragHandler() = default;
};

} // namespace Engine
