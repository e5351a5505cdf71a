#pragma once

namespace Engine {

class Node;

// Hears that a node's world placement went stale (its own move or an ancestor's), so that a service
// watching a few nodes among many learns what moved without looking at each of them every frame. A node
// tells its listeners once when its world placement goes stale: a change made before anything read the
// placement again (PlacementVersion, Position...) is not told again. The call comes in the middle of the
// move, so a listener only notes the node; it must not read any placement.
class PlacementListener {
public:
    virtual void PlacementChanged(Node& node) = 0;

protected:
    ~PlacementListener() = default;
};

} // namespace Engine
