#pragma once

#include "engine/core/vector3.h"
#include "engine/scene/component.h"

#include <vector>

namespace Engine {
class Rigidbody;
}

namespace Packages::Explosion {

// Decides which bodies an explosion controller pushes.
class ExplosionPicker : public Engine::Component {
public:
    // The bodies to push for an explosion at position; they are valid for the current call only.
    virtual std::vector<Engine::Rigidbody*> GetItems(const Engine::Vec3& position) = 0;
};

} // namespace Packages::Explosion
