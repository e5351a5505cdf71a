#pragma once

#include "engine/scene/component.h"

namespace Engine {
class Node;
}

namespace Packages::Cam::Scripts::Transitions {

// A scripted move of a camera node relative to a target node: at once, or over time with tweens.
class ATransition : public Engine::Component {
public:
    virtual void MoveInstant(Engine::Node& camera, Engine::Node& target) = 0;
    virtual void MoveSmooth(Engine::Node& camera, Engine::Node& target) = 0;
};

} // namespace Packages::Cam::Scripts::Transitions
