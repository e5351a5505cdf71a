#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/obstacles/obstacle.h"

namespace Gameplay::Character {

// Base of the racers' tree finders: which tree a racer goes for next. Found is raised when a tree is
// chosen, Lost when it is given up; the target is a handle, so a tree of a destroyed level copy reads as
// none.
class TargetFinder : public Engine::Component {
public:
    // A racer's states subscribe and unsubscribe as they come and go, from inside raises too: the room
    // is made with the finder, at load.
    TargetFinder() {
        Found.Reserve(kListenerRoom);
        Lost.Reserve(kListenerRoom);
    }

    Engine::Event<Obstacles::Obstacle*> Found;
    Engine::Event<Obstacles::Obstacle*> Lost;

    Obstacles::Obstacle* Target() const { return target.Get(); }

    // Looks for a target; nothing in the base.
    virtual void Find() {}
    void InvokeFound(Obstacles::Obstacle* obstacle) { Found.Raise(obstacle); }
    void InvokeLost(Obstacles::Obstacle* obstacle) { Lost.Raise(obstacle); }
    // With a target: clears it first, then raises Lost with the former target.
    virtual void LoseTarget();
    // Clears the target without raising anything.
    void Reset() { target = nullptr; }

protected:
    static constexpr size_t kListenerRoom = 8;

    // How the player's searches take their result: none loses the target (Lost raised while it is still
    // set, then cleared; nothing when there was none), the current target changes nothing, another tree
    // is announced Lost for the old one, then Found for the new one.
    void TakeSearchResult(Obstacles::Obstacle* chosen);

    Engine::Ref<Obstacles::Obstacle> target;
};

} // namespace Gameplay::Character
