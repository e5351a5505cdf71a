#pragma once

namespace Engine {

class Node;

// Hears that a node's world placement changed (its own move or an ancestor's), so that a service watching
// a few nodes among many learns what moved without looking at each of them every frame. The node tells
// its listener once when its world placement goes stale: a change made before anything read the
// placement again (PlacementVersion, Position...) is not told again. The call comes in the middle of the
// move, so it only notes the node; it must not read any placement.
class PlacementListener {
public:
    virtual void PlacementChanged(Node& node) = 0;

protected:
    ~PlacementListener() = default;
};

} // namespace Engine
