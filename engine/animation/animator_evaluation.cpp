// The per-frame evaluation of an Animator: requests, time, clip events, blends, transitions and the
// behaviour hooks. Nothing here allocates: evaluation runs for every animator every frame.
#include "engine/animation/animator.h"

#include "engine/animation/animator_system.h"
#include "engine/core/log.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Blends end once their elapsed time is within a microsecond of the duration, so frame times (floats)
// that add up to the duration on paper do not need an extra frame for rounding.
constexpr double kBlendEndTolerance = 1e-6;

// Negative infinity marks a request that gives no start time. A finite negative time is not unset,
// so it counts as a real start time.
bool IsUnset(float value) {
    return std::isinf(value) && value < 0.0f;
}

} // namespace

// The window starts empty at the start time, with its start included. Advance passes the fresh
// flag on to the first real window, so an event exactly at the start time fires once.
Animator::StateRun Animator::StartRun(int state, double time) const {
    StateRun run;
    run.state = state;
    run.time = time;
    run.windowStart = time;
    run.windowEnd = time;
    run.windowIncludesStart = true;
    run.fresh = true;
    return run;
}

// Runs one frame: wakes the animator, then takes the layers in index order. The epoch read at the
// start is handed down to every step. A step that finds _epoch changed returns without touching
// layer or graph data again, and the loop skips the remaining layers.
void Animator::Evaluate(float deltaTime) {
    if (!_graph) {
        return;
    }
    // Comes before the new frame's time is added, so that a sleeping animator catches up first.
    Wake();
    if (_callDepth > 0) {
        Log::Warning(Describe() + ": Evaluate called from inside its own evaluation; ignored");
        return;
    }
    ++_callDepth;
    // EnterState and ExitState record this number per state, and UpdateStates compares against it.
    // It must therefore change before the first layer runs, or a state entered last frame would
    // miss its update.
    ++_evaluationStamp;
    const uint32_t epoch = _epoch;
    const bool first = !_started;
    _started = true;
    // A negative frame time counts as zero. The animator's speed is applied here once, so it
    // scales blend times as well as clip times.
    const double scaled = static_cast<double>(std::max(deltaTime, 0.0f)) * _speed;
    for (size_t layer = 0; layer < _layers.size() && _epoch == epoch; ++layer) {
        EvaluateLayer(static_cast<int>(layer), scaled, first, epoch);
    }
    --_callDepth;
    // Runs only after the depth has been lowered again. A nested Evaluate returns earlier and does
    // not get here.
    ReleaseRetired();
}

// ---- sleeping ----------------------------------------------------------------------------------------

bool Animator::CanSleep() const {
    // Sleep is allowed only if a frame could do nothing but move time forward, because
    // ReplayFrames makes up for nothing else. An animator not yet evaluated has still to enter its
    // start states, so it stays awake.
    if (!_graph || !_started || _callDepth > 0) {
        return false;
    }
    for (size_t layer = 0; layer < _layers.size(); ++layer) {
        const LayerRuntime& runtime = _layers[layer];
        if (runtime.blending || runtime.request.kind != RequestKind::None) {
            return false;
        }
        const AnimatorState& state = _graph->States()[static_cast<size_t>(runtime.current.state)];
        if (state.behaviourCount > 0) {
            return false;
        }
        // Time only grows, so a clip that does not loop has fired every event before its time for good.
        for (const AnimationEvent& event : state.events) {
            // An event exactly at the current time still blocks sleep. With an event at 0.8 in a
            // clip that does not loop, time 0.8 stays awake and 0.81 may sleep. A looping state
            // with events stays awake because they come round again.
            if (state.loop || !(event.time < runtime.current.time)) {
                return false;
            }
        }
        // Parameters do not change while asleep (setting one wakes the animator), so a transition whose
        // conditions fail now fails every slept frame.
        for (const AnimatorTransition& transition : _graph->Layers()[layer].anyStateTransitions) {
            // Exit times are not looked at, which errs towards staying awake. A transition with no
            // conditions, waiting only for its exit time, passes ConditionsHold and so blocks
            // sleep.
            if (ConditionsHold(transition)) {
                return false;
            }
        }
        for (const AnimatorTransition& transition : state.transitions) {
            if (ConditionsHold(transition)) {
                return false;
            }
        }
    }
    return true;
}

void Animator::Wake() const {
    if (_asleep && _system) {
        // Never a const object: animators live in nodes; reads wake them through this.
        _system->CatchUp(const_cast<Animator&>(*this));
    }
}

// Adds the time of several frames to each layer's current run, without events, transitions or
// hooks. It ignores runtime.next, so it relies on what CanSleep checks: no blend, no request, no
// behaviours and no event or transition that could still act.
void Animator::ReplayFrames(std::span<const float> deltaTimes) {
    if (deltaTimes.empty()) {
        return;
    }
    // Counts each replayed frame, so the stamp ends where the same number of Evaluate calls would
    // have left it.
    _evaluationStamp += static_cast<uint32_t>(deltaTimes.size());
    for (LayerRuntime& runtime : _layers) {
        StateRun& run = runtime.current;
        const AnimatorState& state = _graph->States()[static_cast<size_t>(run.state)];
        // The same operations in the same order as Advance, frame by frame, so the sum rounds alike.
        const double speed = std::max(0.0, static_cast<double>(state.speed) * SpeedMultiplier(state));
        const double length = state.length;
        const double animatorSpeed = _speed;
        double time = run.time;
        double before = time;
        for (const float deltaTime : deltaTimes) {
            const double scaled = static_cast<double>(std::max(deltaTime, 0.0f)) * animatorSpeed;
            // Only the last frame's window is kept. With length 2, speed 1 and two frames of 0.1
            // from time 3, time goes to 3.05 and then 3.1, and the window is 3.05 to 3.1.
            before = time;
            time += scaled * speed / length;
        }
        // Only a run's first frame includes its window start, and the window kept is the last
        // frame's. The two are the same frame only when a single one is replayed.
        run.windowIncludesStart = run.fresh && deltaTimes.size() == 1;
        run.fresh = false;
        run.windowStart = before;
        run.windowEnd = time;
        run.time = time;
    }
}

void Animator::EvaluateLayer(int layer, double deltaTime, bool first, uint32_t epoch) {
    LayerRuntime& runtime = _layers[static_cast<size_t>(layer)];
    // A request takes the place of the plain start on the first evaluation. A Play to another
    // state then means the graph's start state gets neither enter nor exit, since it was never
    // marked as entered.
    if (runtime.request.kind != RequestKind::None) {
        ApplyRequest(layer, epoch);
    } else if (first) {
        const StateRun start = runtime.current;
        // Puts the same run back. Its only effect is the enter hooks, which ChangeRuns calls
        // because the state is not yet marked as entered.
        ChangeRuns(layer, start, nullptr, 0.0, false, -1, epoch);
    }
    if (_epoch != epoch) {
        return;
    }

    Advance(runtime.current, deltaTime);
    if (runtime.blending) {
        Advance(runtime.next, deltaTime);
        // Blend time follows the animator's speed but not the state's. At animator speed 2, a
        // frame of 0.1 adds 0.2.
        runtime.blendElapsed += deltaTime;
    }
    // During a blend only the state being entered fires its events.
    if (!FireEvents(runtime.blending ? runtime.next : runtime.current, epoch)) {
        return;
    }

    // The entered state becomes the current one and keeps this frame's window. The transition
    // search below can therefore leave it in the same frame, and its exit times are tested against
    // the time just played.
    if (runtime.blending && runtime.blendElapsed + kBlendEndTolerance >= runtime.blendDuration) {
        const StateRun arrived = runtime.next;
        if (!ChangeRuns(layer, arrived, nullptr, 0.0, false, -1, epoch)) {
            return;
        }
    }

    // No transition is looked for during a blend, and at most one is taken per layer and frame.
    // The state it starts is first advanced in the next frame; time left over from this one is not
    // carried into it.
    if (!runtime.blending) {
        bool fromAnyState = false;
        if (const AnimatorTransition* transition = FindTransition(layer, fromAnyState)) {
            TakeTransition(layer, *transition, fromAnyState, epoch);
            if (_epoch != epoch) {
                return;
            }
        }
    }
    UpdateStates(layer, epoch);
}

// Time is counted in clip lengths, so 1.5 is halfway through the second pass. With length 2 and
// speed 1, a frame of 0.1 adds 0.05. A negative state speed or multiplier holds the clip still
// instead of playing it backwards.
void Animator::Advance(StateRun& run, double deltaTime) const {
    const AnimatorState& state = _graph->States()[static_cast<size_t>(run.state)];
    const double speed = std::max(0.0, static_cast<double>(state.speed) * SpeedMultiplier(state));
    run.windowIncludesStart = run.fresh;
    run.fresh = false;
    run.windowStart = run.time;
    run.time += deltaTime * speed / state.length;
    run.windowEnd = run.time;
}

// Fires the events after the window's start up to and including its end; the start itself counts
// only for a new run. Neighbouring windows share an edge, so an event on it fires once. The run is
// a copy, so a handler that changes the layer does not move the window being walked.
bool Animator::FireEvents(StateRun run, uint32_t epoch) {
    const AnimatorState& state = _graph->States()[static_cast<size_t>(run.state)];
    if (state.events.empty()) {
        return true;
    }
    const double start = run.windowStart;
    const double end = run.windowEnd;
    // A paused clip has an empty window and fires nothing, so an event at the pause point does not
    // repeat every frame. A new run still fires an event at its start, even with a frame time of
    // zero.
    if (end < start || (end == start && !run.windowIncludesStart)) {
        return true;
    }
    // Pass k of a looping clip holds the events at k + time; a clip that does not loop has pass 0 only.
    // Walking passes in order, and events in time order within each, fires them in the order played.
    const double firstPass = state.loop ? std::max(0.0, std::floor(start) - 1.0) : 0.0;
    // For a window of 0.9 to 1.1 and an event at 0.05, pass 0 gives 0.05, which is too early, and
    // pass 1 gives 1.05, which fires. Starting one pass before floor(start) matters for an event
    // at 1.0: in pass 0 it lies at 1.0, where a new run may begin.
    const double lastPass = state.loop ? std::floor(end) : 0.0;
    for (double pass = firstPass; pass <= lastPass; pass += 1.0) {
        for (const AnimationEvent& event : state.events) {
            const double at = pass + event.time;
            if (at > end || at < start || (at == start && !run.windowIncludesStart)) {
                continue;
            }
            if (!_eventHandlers.Raise(event) && Log::DebugEnabled()) {
                Log::Debug(Describe() + ": animation event \"" + event.handler + "\" of state \"" +
                           state.fullPath + "\" has no handler");
            }
            // A handler may have changed the epoch, after which the event list must not be read
            // again.
            if (_epoch != epoch) {
                return false;
            }
        }
    }
    return true;
}

// ---- transitions -------------------------------------------------------------------------------------

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    // All conditions must hold, so an empty list passes. Testing does not use up a trigger;
    // TakeTransition does that once the transition is really taken.
    for (const AnimatorCondition& condition : transition.conditions) {
        const ParameterValue& value = _values[static_cast<size_t>(condition.parameter)];
        const bool isFloat = _graph->Parameters()[static_cast<size_t>(condition.parameter)].type ==
                             AnimatorParameterType::Float;
        // Double holds every 32-bit integer and every float exactly. As a float, 16777217 would
        // round to 16777216 and fail a Greater test against 16777216.
        const double number =
            isFloat ? static_cast<double>(value.floatValue) : static_cast<double>(value.intValue);
        bool holds = false;
        switch (condition.mode) {
        case AnimatorConditionMode::If:
            holds = value.boolValue;
            break;
        case AnimatorConditionMode::IfNot:
            holds = !value.boolValue;
            break;
        case AnimatorConditionMode::Greater:
            holds = number > condition.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = number < condition.threshold;
            break;
        case AnimatorConditionMode::Equals:
            holds = value.intValue == condition.intThreshold;
            break;
        case AnimatorConditionMode::NotEqual:
            holds = value.intValue != condition.intThreshold;
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// A clip that does not loop passes from its exit time onwards. A looping clip passes only in the
// frame that crosses the exit time, so conditions that come true later wait for the next pass.
bool Animator::ExitTimeReached(const AnimatorTransition& transition, const StateRun& run) const {
    if (!transition.hasExitTime) {
        return true;
    }
    const AnimatorState& state = _graph->States()[static_cast<size_t>(run.state)];
    const double exitTime = transition.exitTime;
    if (!state.loop) {
        return run.windowEnd >= exitTime;
    }
    // The first exitTime + k (k >= 0) at or after the window's start must lie inside the window.
    double pass = std::max(0.0, std::ceil(run.windowStart - exitTime));
    // The previous window ended at this very point and has already counted it, so the search moves
    // on one pass.
    if (exitTime + pass == run.windowStart && !run.windowIncludesStart) {
        pass += 1.0;
    }
    return exitTime + pass <= run.windowEnd;
}

// Any-state transitions go before the state's own, and within each list the first match wins. The
// output flag is written only when a transition is found.
const AnimatorTransition* Animator::FindTransition(int layer, bool& fromAnyState) const {
    const StateRun& run = _layers[static_cast<size_t>(layer)].current;
    for (const AnimatorTransition& transition :
         _graph->Layers()[static_cast<size_t>(layer)].anyStateTransitions) {
        // Without this, an any-state transition on a bool that stays true would restart its own
        // destination again and again.
        if (transition.destination == run.state && !transition.canTransitionToSelf) {
            continue;
        }
        if (ConditionsHold(transition) && ExitTimeReached(transition, run)) {
            fromAnyState = true;
            return &transition;
        }
    }
    for (const AnimatorTransition& transition :
         _graph->States()[static_cast<size_t>(run.state)].transitions) {
        if (ConditionsHold(transition) && ExitTimeReached(transition, run)) {
            fromAnyState = false;
            return &transition;
        }
    }
    return nullptr;
}

// Resets the triggers tested with If before ChangeRuns calls hooks, so a trigger set again by a
// hook is kept. Parameter values are shared by the layers, so a trigger used by layer 0 is already
// false when layer 1 is evaluated.
void Animator::TakeTransition(int layer, const AnimatorTransition& transition, bool fromAnyState,
                              uint32_t epoch) {
    for (const AnimatorCondition& condition : transition.conditions) {
        if (condition.mode == AnimatorConditionMode::If &&
            _graph->Parameters()[static_cast<size_t>(condition.parameter)].type ==
                AnimatorParameterType::Trigger) {
            _values[static_cast<size_t>(condition.parameter)].boolValue = false;
        }
    }
    const StateRun source = _layers[static_cast<size_t>(layer)].current;
    const StateRun destination = StartRun(transition.destination, transition.offset);
    // A transition to the same state must be named as a restart, because EnterState does nothing
    // for a state already entered.
    const int restarted = destination.state == source.state ? destination.state : -1;
    // A duration that is not fixed is a share of the source state's time: 0.25 of 2 seconds gives
    // 0.5 seconds. A result of zero or less switches at once, with no blend.
    const double seconds =
        transition.fixedDuration ? transition.duration : transition.duration * StateSeconds(source.state);
    if (seconds <= 0.0) {
        ChangeRuns(layer, destination, nullptr, 0.0, fromAnyState, restarted, epoch);
    } else {
        ChangeRuns(layer, source, &destination, seconds, fromAnyState, restarted, epoch);
    }
}

void Animator::ApplyRequest(int layer, uint32_t epoch) {
    LayerRuntime& runtime = _layers[static_cast<size_t>(layer)];
    const Request request = runtime.request;
    // Cleared before hooks can run, so a request made by a hook stays for the next evaluation.
    runtime.request = {};
    const int target = request.state;
    const bool unset = IsUnset(request.time);
    double time = 0.0;
    if (!unset) {
        // Turns seconds into clip lengths, the unit of StateRun times.
        time = request.timeInSeconds ? request.time / StateSeconds(target) : request.time;
    }

    if (request.kind == RequestKind::Play) {
        StateRun run;
        int restarted = -1;
        // Play with a time restarts the state even if it is already playing. Without one it
        // carries on an existing run, trying the state being entered first, and only ends the
        // blend around it.
        if (!unset) {
            run = StartRun(target, time);
            restarted = target;
        } else if (runtime.blending && runtime.next.state == target) {
            run = runtime.next;
        } else if (runtime.current.state == target) {
            run = runtime.current;
        } else {
            run = StartRun(target, 0.0);
        }
        ChangeRuns(layer, run, nullptr, 0.0, false, restarted, epoch);
        return;
    }

    // A cross-fade that interrupts a blend starts from the state being entered. The state that was
    // being left drops out at once, unless it is the target.
    StateRun source = runtime.blending ? runtime.next : runtime.current;
    StateRun destination;
    int restarted = -1;
    if (!unset) {
        destination = StartRun(target, time);
        restarted = target;
    } else if (!runtime.blending && runtime.current.state == target) {
        const StateRun keep =
            runtime.current; // already playing (entered now if this is the first evaluation)
        ChangeRuns(layer, keep, nullptr, 0.0, false, -1, epoch);
        return;
    } else if (runtime.blending && runtime.next.state == target) {
        return; // already being blended to
    } else if (runtime.blending && runtime.current.state == target) {
        destination = runtime.current; // blend back to the state being left, from where it is
        source = runtime.next;
    } else {
        destination = StartRun(target, 0.0);
    }
    const double seconds =
        request.durationInSeconds ? request.duration : request.duration * StateSeconds(source.state);
    // When blending back, the new blend starts from zero elapsed time with its own full duration.
    if (seconds <= 0.0) {
        ChangeRuns(layer, destination, nullptr, 0.0, false, restarted, epoch);
    } else {
        ChangeRuns(layer, source, &destination, seconds, false, restarted, epoch);
    }
}

// ---- hooks -------------------------------------------------------------------------------------------

bool Animator::ChangeRuns(int layer, const StateRun& current, const StateRun* next, double blendDuration,
                          bool fromAnyState, int restartedState, uint32_t epoch) {
    // Installs new runs on a layer and calls the enter and exit hooks that follow from the change.
    // The layer is fully updated before the first hook, so hooks see the new state. Returns false
    // once a hook has changed the epoch, and the caller must then stop.
    LayerRuntime& runtime = _layers[static_cast<size_t>(layer)];
    const StateRun oldCurrent = runtime.current;
    const StateRun oldNext = runtime.next;
    const bool oldBlending = runtime.blending;
    const StateRun newCurrent = current;
    const bool blending = next != nullptr;
    const StateRun newNext = blending ? *next : StateRun{};

    runtime.current = newCurrent;
    runtime.next = newNext;
    runtime.blending = blending;
    runtime.blendElapsed = 0.0;
    runtime.blendDuration = blending ? blendDuration : 0.0;
    runtime.blendFromAnyState = blending && fromAnyState;

    // A state active before and after gets neither hook. When a blend from A to B ends, A gets
    // exit, while B keeps its earlier enter.
    auto staysActive = [&](int state) {
        return state == newCurrent.state || (blending && state == newNext.state);
    };
    // A state started again: its behaviours leave the old run before they enter the new one.
    if (restartedState >= 0 && _entered[static_cast<size_t>(restartedState)]) {
        // During a blend of a state into itself both slots hold it; the run being entered is the
        // one reported.
        const StateRun& oldRun = oldBlending && oldNext.state == restartedState ? oldNext : oldCurrent;
        const StateRun& newRun = blending && newNext.state == restartedState ? newNext : newCurrent;
        if (!ExitState(oldRun, layer, epoch) || !EnterState(newRun, layer, epoch)) {
            return false;
        }
    }
    // The entered state's behaviours get enter before the left state's get exit.
    if (blending && !EnterState(newNext, layer, epoch)) {
        return false;
    }
    if (!EnterState(newCurrent, layer, epoch)) {
        return false;
    }
    if (!staysActive(oldCurrent.state) && !ExitState(oldCurrent, layer, epoch)) {
        return false;
    }
    // When a blend from A to B is cut to C, the order is enter C, exit A, exit B. A state that
    // filled both old slots has been dealt with above.
    if (oldBlending && oldNext.state != oldCurrent.state && !staysActive(oldNext.state) &&
        !ExitState(oldNext, layer, epoch)) {
        return false;
    }
    return true;
}

// Does nothing for an empty slot or a state already entered, so ChangeRuns can call it freely. The
// stamp keeps UpdateStates from sending an update in the same evaluation as the enter.
bool Animator::EnterState(const StateRun& run, int layer, uint32_t epoch) {
    if (run.state < 0 || _entered[static_cast<size_t>(run.state)]) {
        return true;
    }
    _entered[static_cast<size_t>(run.state)] = 1;
    _hookStamp[static_cast<size_t>(run.state)] = _evaluationStamp;
    return CallHooks(HookKind::Enter, run, layer, epoch);
}

bool Animator::ExitState(const StateRun& run, int layer, uint32_t epoch) {
    if (run.state < 0 || !_entered[static_cast<size_t>(run.state)]) {
        return true;
    }
    _entered[static_cast<size_t>(run.state)] = 0;
    _hookStamp[static_cast<size_t>(run.state)] = _evaluationStamp;
    return CallHooks(HookKind::Exit, run, layer, epoch);
}

// Calls one kind of hook on a state's behaviours, in placement order, all with the same info taken
// beforehand. The entered flag is written before each hook, because the arrays may no longer be
// usable after it.
bool Animator::CallHooks(HookKind kind, const StateRun& run, int layer, uint32_t epoch) {
    const AnimatorState& state = _graph->States()[static_cast<size_t>(run.state)];
    if (state.behaviourCount == 0) {
        return _epoch == epoch;
    }
    const AnimatorStateInfo info = MakeInfo(run);
    const int end = state.firstBehaviour + state.behaviourCount;
    for (int i = state.firstBehaviour; i < end; ++i) {
        StateMachineBehaviour* behaviour = _behaviours[static_cast<size_t>(i)].get();
        uint8_t& entered = _behaviourEntered[static_cast<size_t>(i)];
        // Per behaviour, so one whose enter an ended evaluation never reached gets no exit either.
        if (!behaviour || (kind != HookKind::Enter && !entered)) {
            continue;
        }
        switch (kind) {
        case HookKind::Enter:
            entered = 1;
            behaviour->OnStateEnter(*this, info, layer);
            break;
        case HookKind::Update:
            behaviour->OnStateUpdate(*this, info, layer);
            break;
        case HookKind::Exit:
            entered = 0;
            behaviour->OnStateExit(*this, info, layer);
            break;
        }
        if (_epoch != epoch) {
            return false; // the graph was replaced or the animator reset by that hook
        }
    }
    return true;
}

// Updates the layer's active states, the current one before the one being entered. A state that
// had an enter or exit hook in this evaluation is passed over.
void Animator::UpdateStates(int layer, uint32_t epoch) {
    const LayerRuntime& runtime = _layers[static_cast<size_t>(layer)];
    const StateRun current = runtime.current;
    const StateRun next = runtime.next;
    const bool blending = runtime.blending;
    auto wantsUpdate = [&](int state) {
        return _entered[static_cast<size_t>(state)] &&
               _hookStamp[static_cast<size_t>(state)] != _evaluationStamp;
    };
    // A state blending into itself is one set of behaviours: it gets one update, with the new run.
    if (!(blending && next.state == current.state) && wantsUpdate(current.state)) {
        if (!CallHooks(HookKind::Update, current, layer, epoch)) {
            return;
        }
    }
    if (blending && wantsUpdate(next.state)) {
        CallHooks(HookKind::Update, next, layer, epoch);
    }
}

} // namespace Engine
