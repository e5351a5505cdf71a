#pragma once

#include "engine/animation/animation_event_handlers.h"
#include "engine/animation/animator_graph.h"
#include "engine/animation/animator_graph_asset.h"
#include "engine/animation/animator_state_info.h"
#include "engine/animation/animator_transition_info.h"
#include "engine/animation/state_machine_behaviour.h"
#include "engine/content/enum_names.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Engine {

class AnimatorSystem;

enum class AnimatorUpdateMode : uint8_t {
    Normal,       // scaled frame time
    UnscaledTime, // real frame time, for interface animation that runs while the game is paused
};
ENGINE_ENUM_NAMES(AnimatorUpdateMode, Normal, UnscaledTime)

// Plays a graph: holds its parameter values, the state each layer is in, the behaviours made for its
// states, and the handlers its clips' events call. Evaluated once per frame by the scene's
// AnimatorSystem while enabled.
//
// One evaluation, layer by layer:
//   1. a pending Play or CrossFade is carried out (on the first evaluation, instead of entering the
//      default state; otherwise the first evaluation enters the default state);
//   2. time goes on: the frame time x Speed() x the state's speed, for the playing state and, in a
//      blend, for the state blended to;
//   3. the clip events the leading state passed fire (the state being entered during a blend; each
//      event once per loop, every loop passed);
//   4. a blend that has run its duration ends (the left state's behaviours get exit);
//   5. outside a blend, the first transition that may be taken is (any-state ones first, then the
//      playing state's, in file order), at most one per layer and evaluation; a blend is not
//      interrupted by the graph's transitions, only by Play and CrossFade;
//   6. behaviours of the states that go on playing get update.
// Hooks and event handlers may set parameters, Play, CrossFade, even SetGraph or deactivate the node:
// requests take effect at the next evaluation; a graph change or a reset ends the evaluation at once.
//
// An animator with nothing to do but let time pass (every layer outside a blend, no request pending, its
// states without behaviours, events still to fire or a transition whose conditions hold) sleeps: the
// AnimatorSystem skips it and logs the frame times instead. Anything that reads or changes it (state
// info, parameters, layers, Play, SetSpeed, ...) first replays the frames it slept through, addition by
// addition, so what it answers is exactly what evaluating it every frame would have given.
class Animator : public Component {
public:
    static constexpr float Unset = -std::numeric_limits<float>::infinity();

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorGraph> graph);
    ~Animator() override;

    // ---- graph
    const std::shared_ptr<const AnimatorGraph>& Graph() const { return _graph; }
    // Replaces the graph: the behaviours of the states playing get exit (unless the animator is being
    // destroyed), new behaviours are made, parameters take the new defaults and every layer goes back to
    // its default state (entered at the next evaluation). Null leaves the animator without a graph.
    void SetGraph(std::shared_ptr<const AnimatorGraph> graph);
    // The same with a graph asset (a file loaded by the AssetDatabase), which is what the designer field
    // "graph" holds. A graph set from code is wrapped in an asset of the animator's own, so copies of the
    // animator (CopyTree) play it too.
    void SetGraph(AnimatorGraphAsset* asset);
    AnimatorGraphAsset* GraphAsset() const { return _graphAsset.Get(); }

    float Speed() const { return _speed; }
    // Negative speeds are treated as 0.
    void SetSpeed(float speed);
    AnimatorUpdateMode UpdateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) {
        Wake();
        _updateMode = mode;
    }
    // When set, disabling the animator (or deactivating its node) keeps its states, blends, parameters
    // and pending requests, and it goes on from there when enabled again. When clear (the default),
    // disabling gives the behaviours of the playing states their exit, then resets parameters and
    // layers to the graph's defaults; the default states are entered at the next evaluation.
    bool KeepAnimatorStateOnDisable() const { return _keepStateOnDisable; }
    void SetKeepAnimatorStateOnDisable(bool keep) { _keepStateOnDisable = keep; }

    // ---- parameters (by Engine::HashName of the name, or by name). Unknown names and wrong types log
    // a warning and change nothing; getters then answer false / 0.
    std::span<const AnimatorParameter> Parameters() const;
    int ParameterCount() const { return static_cast<int>(Parameters().size()); }
    bool HasParameter(int32_t nameHash) const;

    void SetTrigger(int32_t nameHash);
    void SetTrigger(std::string_view name);
    void ResetTrigger(int32_t nameHash);
    void ResetTrigger(std::string_view name);
    // Bools, and whether a trigger is set.
    bool GetBool(int32_t nameHash) const;
    bool GetBool(std::string_view name) const;
    void SetBool(int32_t nameHash, bool value);
    void SetBool(std::string_view name, bool value);
    float GetFloat(int32_t nameHash) const;
    float GetFloat(std::string_view name) const;
    void SetFloat(int32_t nameHash, float value);
    void SetFloat(std::string_view name, float value);
    int32_t GetInteger(int32_t nameHash) const;
    int32_t GetInteger(std::string_view name) const;
    void SetInteger(int32_t nameHash, int32_t value);
    void SetInteger(std::string_view name, int32_t value);

    // ---- layers
    int LayerCount() const;
    std::string_view GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // ---- states. Right after the graph is set (and so right after the node is activated), before any
    // evaluation, the current state is each layer's default state at normalised time 0.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being blended to; empty outside a blend.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // By short name hash or full path hash ("Layer.State").
    bool HasState(int layer, int32_t stateHash) const;

    // Switches to a state at the next evaluation, without a blend. The state is found by short name
    // hash or full path hash (or by name: "State" or "Layer.State"), on the given layer or, with layer
    // -1, on the first layer that has it. normalizedTime Unset: from the start, unless the state is
    // already playing (then it goes on from where it is; if a blend was running, the other state of it
    // is left). A given time starts the state there, restarting it (exit, then enter) if it is playing.
    // Times below 0 count as 0. A later request for the same layer replaces an earlier one.
    void Play(int32_t stateHash, int layer = -1, float normalizedTime = Unset);
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = Unset);
    // Blends to a state at the next evaluation over a fraction of the current state's length (or, in
    // fixed time, over seconds), starting it at normalizedTimeOffset (or fixedTimeOffset seconds).
    // Offset Unset: from the start, unless the state is already playing or being blended to (then
    // nothing changes) or is the state a running blend leaves (then the blend turns back to it, from
    // where it is). In a blend, the state blended to becomes the state blended from. A duration of 0
    // switches at once. A given offset restarts a playing state (exit, then enter).
    void CrossFade(int32_t stateHash, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = Unset);
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = Unset);
    void CrossFadeInFixedTime(int32_t stateHash, float fixedDuration, int layer = -1,
                              float fixedTimeOffset = Unset);
    void CrossFadeInFixedTime(std::string_view stateName, float fixedDuration, int layer = -1,
                              float fixedTimeOffset = Unset);

    // ---- behaviours, one instance per placement, in graph order (layer, state, file order)
    size_t BehaviourCount() const { return _behaviours.size(); }
    StateMachineBehaviour* Behaviour(size_t index) const {
        return index < _behaviours.size() ? _behaviours[index].get() : nullptr;
    }
    template <typename T> std::vector<T*> GetBehaviours() const {
        std::vector<T*> found;
        for (const auto& behaviour : _behaviours) {
            if (auto* typed = dynamic_cast<T*>(behaviour.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }
    template <typename T> T* GetBehaviour() const {
        for (const auto& behaviour : _behaviours) {
            if (auto* typed = dynamic_cast<T*>(behaviour.get())) {
                return typed;
            }
        }
        return nullptr;
    }

    // ---- animation events: components on the node register what a clip event's handler name calls.
    // handler: void(const AnimationEvent&) or void(). Registering a key again under a name replaces it;
    // a key that is an Object binds the handler to that object's lifetime.
    template <typename K, typename F>
    void RegisterEventHandler(std::string_view handlerName, const K* key, F&& handler) {
        _eventHandlers.Register(handlerName, key, std::forward<F>(handler));
    }
    void UnregisterEventHandler(std::string_view handlerName, const void* key) {
        _eventHandlers.Unregister(handlerName, key);
    }
    void UnregisterEventHandlers(const void* key) { _eventHandlers.UnregisterAll(key); }
    size_t EventHandlerCount(std::string_view handlerName) const {
        return _eventHandlers.HandlerCount(handlerName);
    }

    // Skipped by the AnimatorSystem until something reads or changes it (see the class comment).
    bool Asleep() const { return _asleep; }

    // One evaluation over deltaTime seconds (before Speed()); the AnimatorSystem calls it every frame.
    void Evaluate(float deltaTime);

    // Designer fields: "graph" (an AnimatorGraph asset path), "speed", "updateMode",
    // "keepAnimatorStateOnDisable". The graph named by the field is taken in OnCreate.
    void Reflect(FieldVisitor& visitor) override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Makes room now for the per-layer, per-state and per-parameter state of the graph named by the
    // "graph" field, changing nothing else: an animator that waits inactive until mid-play (a marker
    // shown on first use) then allocates nothing for it when it is created. Call it at load time.
    void ReserveState();

private:
    friend class AnimatorSystem;

    // One play-through of a state on a layer. The window is the stretch of normalised time the last
    // advance covered; a run that has not advanced yet includes its start time.
    struct StateRun {
        int state = -1;
        double time = 0.0;
        double windowStart = 0.0;
        double windowEnd = 0.0;
        bool windowIncludesStart = true;
        bool fresh = true; // not advanced yet
    };
    enum class RequestKind : uint8_t { None, Play, CrossFade };
    struct Request {
        RequestKind kind = RequestKind::None;
        int state = -1;
        float time = Unset;
        bool timeInSeconds = false;
        float duration = 0.0f;
        bool durationInSeconds = false;
    };
    struct LayerRuntime {
        StateRun current;
        StateRun next;
        bool blending = false;
        bool blendFromAnyState = false;
        double blendElapsed = 0.0;
        double blendDuration = 0.0;
        float weight = 1.0f;
        Request request;
    };
    struct ParameterValue {
        float floatValue = 0.0f;
        int32_t intValue = 0;
        bool boolValue = false;
    };
    enum class HookKind : uint8_t { Enter, Update, Exit };

    // Parameters.
    // acceptTrigger: a bool read may read a trigger.
    int FindParameter(int32_t nameHash, AnimatorParameterType type, std::string_view name,
                      bool acceptTrigger) const;
    void ResetParameters();

    // Requests.
    void QueueRequest(int32_t stateHash, std::string_view name, int layer, RequestKind kind, float time,
                      bool timeInSeconds, float duration, bool durationInSeconds);
    void ApplyRequest(int layer, uint32_t epoch);

    // Evaluation.
    void EvaluateLayer(int layer, double deltaTime, bool first, uint32_t epoch);
    void Advance(StateRun& run, double deltaTime) const;
    bool FireEvents(StateRun run, uint32_t epoch);
    const AnimatorTransition* FindTransition(int layer, bool& fromAnyState) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    bool ExitTimeReached(const AnimatorTransition& transition, const StateRun& run) const;
    void TakeTransition(int layer, const AnimatorTransition& transition, bool fromAnyState, uint32_t epoch);
    // Moves a layer to new runs and gives the hooks: a restarted state exit then enter, states that
    // join enter, states that leave exit. False when a hook ended the evaluation.
    bool ChangeRuns(int layer, const StateRun& current, const StateRun* next, double blendDuration,
                    bool fromAnyState, int restartedState, uint32_t epoch);
    bool EnterState(const StateRun& run, int layer, uint32_t epoch);
    bool ExitState(const StateRun& run, int layer, uint32_t epoch);
    bool CallHooks(HookKind kind, const StateRun& run, int layer, uint32_t epoch);
    void UpdateStates(int layer, uint32_t epoch);

    // Reset and graph change.
    void LeavePlayingStates();
    // Calls one of the behaviours' animator-wide hooks on each of them.
    void TellBehaviours(void (StateMachineBehaviour::*hook)(Animator&));
    void ResetLayers();
    void MakeBehaviours();
    void ReleaseRetired();

    StateRun StartRun(int state, double time) const;
    double StateSeconds(int state) const;
    float SpeedMultiplier(const AnimatorState& state) const;
    AnimatorStateInfo MakeInfo(const StateRun& run) const;
    const LayerRuntime* LayerAt(int layer, const char* caller) const;
    std::string Describe() const;
    bool BeingDestroyed() const;

    // Sleeping (see the class comment).
    bool CanSleep() const;
    // Replays the slept frames and wakes the animator; const because reads wake it too.
    void Wake() const;
    // Slept frames: what Evaluate does to an animator that can sleep, frame by frame.
    void ReplayFrames(std::span<const float> deltaTimes);

    void ReplaceGraph(std::shared_ptr<const AnimatorGraph> graph);

    Ref<AnimatorGraphAsset> _graphAsset;
    // The asset wrapping a graph set from code (see SetGraph).
    std::shared_ptr<AnimatorGraphAsset> _ownGraphAsset;
    std::shared_ptr<const AnimatorGraph> _graph;
    std::vector<LayerRuntime> _layers;
    std::vector<ParameterValue> _values;
    std::vector<std::unique_ptr<StateMachineBehaviour>> _behaviours; // parallel to the graph's placements
    std::vector<uint8_t> _entered;          // per graph state: it was entered and not left since
    std::vector<uint8_t> _behaviourEntered; // per behaviour: it had enter and no exit since
    std::vector<uint32_t> _hookStamp;       // per graph state: the evaluation it last got enter or exit in
    AnimationEventHandlers _eventHandlers;

    float _speed = 1.0f;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
    bool _keepStateOnDisable = false;
    bool _started = false; // the default states have been entered
    uint32_t _epoch = 0;   // changes when the graph is replaced or the layers reset
    uint32_t _evaluationStamp = 0;
    int _callDepth = 0; // evaluations and resets in progress (hooks may nest them)

    // A graph and behaviours replaced while hooks ran; freed when the outermost call returns.
    std::vector<std::shared_ptr<const AnimatorGraph>> _retiredGraphs;
    std::vector<std::unique_ptr<StateMachineBehaviour>> _retiredBehaviours;

    AnimatorSystem* _system = nullptr;
    int _systemIndex = -1;
    bool _asleep = false;
    uint32_t _sleepingSince = 0; // the first frame of the system's time log it slept through
};

} // namespace Engine
