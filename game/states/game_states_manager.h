#pragma once

#include "engine/content/initializable.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/states/a_state.h"
#include "game/states/state.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {
class ContentCheck;
} // namespace Engine

namespace States {

// Owns the game states (the AState components on its own node) and is the one way the engine's frame
// reaches the game flow: the per-frame, physics-step and after-update calls go to the active state.
// States sit on a stack whose last element is active; the game pushes Menu at start and from then on
// switches the top state, so in play the stack holds one state.
//
// Every transition calls the outgoing state's Exit and then the incoming state's Enter, and only then
// changes the stack, so TopState() answers the outgoing state during both calls. Failures are logged and
// change nothing.
class GameStatesManager : public Engine::Component, public Engine::IInitializable {
public:
    // The manager that registered its states most recently; null once that manager is destroyed.
    static GameStatesManager* Instance();

    // Registers the AState components on this node in component order: each one's Initialize(*this),
    // then its Name(). Called once by the composition root before the manager's first frame. A name
    // already taken is logged and that state skipped; the states after it still register.
    void Initialize() override;
    // The scene the manager is in has what the game is composed from (see game_scene_check.cpp).
    void CheckContent(Engine::ContentCheck& check) const;

    // Engine hooks: start pushes Menu; the three ticks reach the active state (nothing while the stack
    // is empty).
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    // Makes the named state active on top of the current one.
    void PushState(State stateName);
    // Replaces the active state with the named one (on an empty stack: makes it the first state).
    void SwitchState(State newState);
    // Removes the active state and re-activates the one below it.
    void PopState();
    // The registered state of that name; null when none is registered or it has been destroyed.
    AState* FindState(State stateName) const;
    // The active state; null while the stack is empty.
    AState* TopState() const;
    size_t StackCount() const { return _stateStack.size(); }

    // The game's transitions, bound to controls and events.
    void StartTransitionToGame() { SwitchState(State::MenuToGameTransition); }
    void StartGame() { SwitchState(State::Game); }
    void ShowWinnerState() { SwitchState(State::ShowWinner); }
    void Win() { SwitchState(State::Complete); }
    void Lose() { SwitchState(State::GameOver); }
    void ToMenu() { SwitchState(State::Menu); }

private:
    enum class Request : uint8_t { Push, Switch, Pop };
    struct PendingTransition {
        Request request;
        State state;
    };

    // Runs a transition at once; one requested from inside another's Enter or Exit runs right after it,
    // so the stack always matches the states that were entered.
    void Transition(Request request, State state);
    void Run(Request request, State state);
    void RunPush(State stateName);
    void RunSwitch(State newState);
    void RunPop();

    std::vector<Engine::Ref<AState>> _stateStack;
    std::unordered_map<State, Engine::Ref<AState>> _statesDictionary;
    std::vector<PendingTransition> _pending;
    bool _transitioning = false;
    bool _initialized = false;
};

} // namespace States
