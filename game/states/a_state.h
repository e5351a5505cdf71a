#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/states/state.h"

namespace States {

class GameStatesManager;

// Base of the game states. Each concrete state is a component on the manager's own node; the manager
// registers it under Name() and calls Enter/Exit when it becomes or stops being the active state, and the
// tick operations while it is active.
//
// Name() here is the state's registered name; it hides Object::Name() (the component's object name),
// which stays reachable as Object::Name().
class AState : public Engine::Component {
public:
    // The manager that registered this state; null before registration or once the manager is gone.
    GameStatesManager* Manager() const { return _manager.Get(); }

    // `from` is the state that was active before, or null when this is the first state pushed.
    virtual void Enter(AState* from) = 0;
    // `to` is the state that becomes active.
    virtual void Exit(AState* to) = 0;
    // Once per frame while active.
    virtual void Tick() {}
    // Once per physics step while active.
    virtual void FixedTick() {}
    // Once per frame after all per-frame updates while active.
    virtual void LateTick() {}
    // The name this state is registered under: a constant of each concrete state.
    virtual State Name() const = 0;
    // Called once at registration, before Name() is read and before any state is entered. States that
    // override it call AState::Initialize too; the manager is recorded before the call either way.
    virtual void Initialize(GameStatesManager& manager);

private:
    friend class GameStatesManager;
    Engine::Ref<GameStatesManager> _manager;
};

} // namespace States
