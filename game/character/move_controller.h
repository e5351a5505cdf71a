#pragma once

#include "engine/content/field_visitor.h"
#include "engine/scene/component.h"

namespace Gameplay::Character {

// The player's running: found on the player's root node; joystick movement extends it.
class MoveController : public Engine::Component {
public:
    // Read by others (whoever wins walks onto the raft at this pace); not used for running.
    float speed = 6.0f;

    float Speed() const { return speed; }

    void Reflect(Engine::FieldVisitor& visitor) override { visitor.Field("speed", speed); }
};

} // namespace Gameplay::Character
