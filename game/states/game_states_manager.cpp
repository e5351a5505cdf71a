/*
 * Runs the game flow as a stack of states, turning each push, switch or pop into an Exit call, an
 * Enter call and a stack change. The requests go through Transition, which runs one at a time and
 * queues those made during another. States are looked up by name in a dictionary that Initialize
 * fills, so it must run before OnStart pushes Menu. Stack and dictionary hold Refs, and a
 * destroyed state reads as null.
 */
#include "game/states/game_states_manager.h"

#include "engine/core/log.h"
#include "engine/scene/node.h"

#include <string>

namespace States {

namespace {

Engine::Ref<GameStatesManager> g_instance;

// Enter/Exit that keep requesting transitions from each other would never end; past this many chained
// requests the rest are dropped with an error.
constexpr size_t MaxChainedTransitions = 32;

void LogStateNotFound(State state) {
    Engine::Log::Error("Can't find the state named " + StateName(state));
}

} // namespace

GameStatesManager* GameStatesManager::Instance() {
    return g_instance.Get();
}

void GameStatesManager::Initialize() {
    // Set ahead of the repeat check, so a second Initialize still makes this manager the instance.
    g_instance = this;
    if (_initialized) {
        Engine::Log::Warning("GameStatesManager on '" + GetNode().Path() +
                             "' is already initialized; its states are not registered again");
        return;
    }
    _initialized = true;

    for (AState* state : GetNode().GetComponents<AState>()) {
        // Set before the state's own Initialize, so code there can already reach the manager.
        // FindState called from there finds just the states earlier in component order.
        state->_manager = this;
        state->Initialize(*this);
        const State name = state->Name();
        if (!_statesDictionary.try_emplace(name, state).second) {
            Engine::Log::Error("Two game states on '" + GetNode().Path() + "' are named " + StateName(name) +
                               "; the later one is not registered");
        }
    }
}

void GameStatesManager::OnStart() {
    PushState(State::Menu);
}

void GameStatesManager::OnUpdate() {
    if (AState* top = TopState()) {
        top->Tick();
    }
}

void GameStatesManager::OnFixedUpdate() {
    if (AState* top = TopState()) {
        top->FixedTick();
    }
}

void GameStatesManager::OnLateUpdate() {
    if (AState* top = TopState()) {
        top->LateTick();
    }
}

void GameStatesManager::OnDestroy() {
    // A newer manager may have become the instance, and destroying this one must not clear it.
    if (g_instance.Get() == this) {
        g_instance.Reset();
    }
}

void GameStatesManager::PushState(State stateName) {
    Transition(Request::Push, stateName);
}

void GameStatesManager::SwitchState(State newState) {
    Transition(Request::Switch, newState);
}

void GameStatesManager::PopState() {
    // A pop takes its target from the stack; Menu merely fills the argument and Run ignores it.
    Transition(Request::Pop, State::Menu);
}

AState* GameStatesManager::FindState(State stateName) const {
    const auto found = _statesDictionary.find(stateName);
    return found == _statesDictionary.end() ? nullptr : found->second.Get();
}

AState* GameStatesManager::TopState() const {
    return _stateStack.empty() ? nullptr : _stateStack.back().Get();
}

void GameStatesManager::Transition(Request request, State state) {
    // A queued request is checked against the stack when it runs, not when it is made: a pop
    // queued behind a push sees the pushed state.
    if (_transitioning) {
        _pending.push_back({request, state});
        return;
    }
    _transitioning = true;
    Run(request, state);
    // Requests made during the Enter/Exit calls above, in the order they were made (each may add more).
    for (size_t i = 0; i < _pending.size(); ++i) {
        // With 33 requests queued, indexes 0 to 31 run and the one at 32 is dropped. The request
        // that started the chain is not counted.
        if (i == MaxChainedTransitions) {
            Engine::Log::Error("Game states on '" + GetNode().Path() +
                               "' keep requesting transitions from Enter or Exit; the remaining " +
                               std::to_string(_pending.size() - i) + " are dropped");
            break;
        }
        // Copied because Run may append to _pending and reallocate it, which would leave a
        // reference dangling.
        const PendingTransition next = _pending[i];
        Run(next.request, next.state);
    }
    _pending.clear();
    _transitioning = false;
}

void GameStatesManager::Run(Request request, State state) {
    switch (request) {
    case Request::Push:
        RunPush(state);
        break;
    case Request::Switch:
        RunSwitch(state);
        break;
    case Request::Pop:
        RunPop();
        break;
    }
}

void GameStatesManager::RunPush(State stateName) {
    AState* found = FindState(stateName);
    if (!found) {
        LogStateNotFound(stateName);
        return;
    }
    AState* previous = TopState();
    if (previous) {
        previous->Exit(found);
    }
    found->Enter(previous);
    _stateStack.push_back(found);
}

void GameStatesManager::RunSwitch(State newState) {
    AState* to = FindState(newState);
    if (!to) {
        LogStateNotFound(newState);
        return;
    }
    // From a stack of [Menu], a switch to Game calls Menu's Exit and Game's Enter, then pops and
    // pushes to leave [Game]. Naming the active state runs its own Exit and Enter.
    AState* from = TopState();
    if (from) {
        from->Exit(to);
    }
    to->Enter(from);
    if (!_stateStack.empty()) {
        _stateStack.pop_back();
    }
    _stateStack.push_back(to);
}

void GameStatesManager::RunPop() {
    if (_stateStack.size() < 2) {
        Engine::Log::Error("Can't pop states, only one in stack.");
        return;
    }
    AState* top = _stateStack.back().Get();
    // With two entries the one below is at index 0. If it has been destroyed there is nothing to
    // enter, but the top is still popped.
    AState* below = _stateStack[_stateStack.size() - 2].Get();
    if (top) {
        top->Exit(below);
    }
    if (below) {
        below->Enter(top);
    }
    _stateStack.pop_back();
}

} // namespace States
