#pragma once

#include "engine/core/vector3.h"
#include "engine/scene/component.h"

namespace Others {

// Places and orients the own node from code (an effect put where something happened, facing its way).
class TransformSetup : public Engine::Component {
public:
    // The world position becomes position and the forward axis points along forward; a zero forward
    // keeps the current rotation.
    void SetValues(const Engine::Vec3& position, const Engine::Vec3& forward);
};

} // namespace Others
