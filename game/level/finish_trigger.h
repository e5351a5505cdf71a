#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace Gameplay::Character {
class Unit;
} // namespace Gameplay::Character

namespace Level {

// Sits on the trigger collider at a level's finish line and reports every racer whose body enters it, in
// the order they arrive, inside the physics step of the contact. Colliders without a racer on their rigid
// body (logs, shards, the ground) are not reported.
class FinishTrigger : public Engine::Component {
public:
    // The race's checker leaves the list from inside the raise of the first arrival: the room for that
    // change is made with the trigger, at load.
    FinishTrigger() { Entered.Reserve(4); }

    Engine::Event<Gameplay::Character::Unit*> Entered;

    void OnTriggerEnter(Engine::Collider& other) override;
};

} // namespace Level
