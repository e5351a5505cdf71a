/*
 * Keeps an animator's graph, parameter values and per-layer playback state, and answers questions
 * about them. A graph reaches the animator through code, an asset or a loaded field, and
 * ReplaceGraph then takes leave of the old states, builds behaviours and resets the layers.
 * Parameter access goes through a checked lookup to an index in _values, while Play and CrossFade
 * only leave a request on a layer for the next evaluation. Whatever depends on elapsed time calls
 * Wake first, so slept frames are replayed under the settings they belong to. Hooks may call back
 * into the animator, so _epoch ends interrupted work and _callDepth delays the freeing of replaced
 * objects.
 */
#include "engine/animation/animator.h"

#include "engine/animation/animator_system.h"
#include "engine/content/field_copier.h"
#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/core/name_hash.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Prefers the name and falls back to the hash, since callers that were given only a hash pass an
// empty name.
std::string NameForMessage(int32_t hash, std::string_view name, std::string_view what) {
    if (!name.empty()) {
        return std::string(what) + " \"" + std::string(name) + "\"";
    }
    return std::string(what) + " with hash " + std::to_string(hash);
}

std::string WithArticle(AnimatorParameterType type) {
    return (type == AnimatorParameterType::Int ? "an " : "a ") + std::string(AnimatorParameterTypeName(type));
}

// Only negative infinity means unset. NaN and positive infinity count as given times, which
// QueueRequest then turns into 0.
bool IsUnset(float value) {
    return std::isinf(value) && value < 0.0f;
}

} // namespace

Animator::Animator(std::shared_ptr<const AnimatorGraph> graph) {
    SetGraph(std::move(graph));
}

// A system that still lists this animator would be left with a pointer to freed memory, so it is
// taken out here.
Animator::~Animator() {
    if (_system) {
        _system->Remove(*this);
    }
}

// ---- graph and settings ------------------------------------------------------------------------------

void Animator::SetGraph(std::shared_ptr<const AnimatorGraph> graph) {
    // An asset that already holds this very graph is kept; otherwise the graph gets a wrapper of
    // its own. ReplaceGraph runs in either case, so setting the same graph again restarts it. The
    // graph is moved from only at the end, because the wrapper and its name need it first.
    if (!graph) {
        _graphAsset = nullptr;
        _ownGraphAsset.reset();
    } else if (!_graphAsset || _graphAsset->Graph() != graph) {
        _ownGraphAsset = std::make_shared<AnimatorGraphAsset>(graph);
        _ownGraphAsset->SetName(graph->Name());
        _graphAsset = _ownGraphAsset.get();
    }
    ReplaceGraph(std::move(graph));
}

void Animator::SetGraph(AnimatorGraphAsset* asset) {
    // The wrapper is let go unless it is the asset being passed, as in SetGraph(GraphAsset()).
    // Releasing it then could destroy the object that is about to be stored and read.
    if (asset != _ownGraphAsset.get()) {
        _ownGraphAsset.reset();
    }
    _graphAsset = asset;
    ReplaceGraph(asset ? asset->Graph() : nullptr);
}

// The fields are bound directly, without going through the setters, so a graph read here changes
// _graphAsset but not _graph until OnCreate compares the two.
void Animator::Reflect(FieldVisitor& visitor) {
    visitor.Field("graph", _graphAsset);
    visitor.Field("speed", _speed).Min(0.0f);
    visitor.Field("updateMode", _updateMode);
    visitor.Field("keepAnimatorStateOnDisable", _keepStateOnDisable);
}

void Animator::OnCreate() {
    // Loaded or copied with a graph asset: play it (a copy of an animator whose graph was set from code
    // refers to the source's own asset and shares its graph).
    AnimatorGraphAsset* asset = _graphAsset.Get();
    // An animator constructed with a graph already plays it, and the comparison avoids building
    // its behaviours a second time.
    if (asset && asset->Graph() != _graph) {
        ReplaceGraph(asset->Graph());
    }
}

void Animator::ReserveState() {
    const AnimatorGraphAsset* asset = _graphAsset.Get();
    // Before OnCreate the graph is known only through the asset, so that is asked first. Only
    // capacity grows here, and the clear() calls in ResetLayers keep it for the later fill.
    const AnimatorGraph* graph = asset ? asset->Graph().get() : _graph.get();
    if (!graph) {
        return;
    }
    _layers.reserve(graph->Layers().size());
    _entered.reserve(graph->States().size());
    _hookStamp.reserve(graph->States().size());
    _behaviourEntered.reserve(graph->Behaviours().size());
    _behaviours.reserve(graph->Behaviours().size());
    _values.reserve(graph->Parameters().size());
}

// The order matters: slept frames are replayed and exits given while the old graph is in place,
// and the old behaviours hear of their end before they are dropped. The new behaviours must exist
// before ResetLayers, which sizes _behaviourEntered by their number.
void Animator::ReplaceGraph(std::shared_ptr<const AnimatorGraph> graph) {
    Wake();
    LeavePlayingStates();
    TellBehaviours(&StateMachineBehaviour::OnBehaviourDestroy);
    // LeavePlayingStates and TellBehaviours have restored the depth by now, so a value above 0
    // means a caller further up the stack is still at work.
    if (_callDepth > 0) {
        // A hook up the stack may still be running in one of these behaviours, or reading the graph.
        for (auto& behaviour : _behaviours) {
            _retiredBehaviours.push_back(std::move(behaviour));
        }
        _retiredGraphs.push_back(_graph);
    }
    _behaviours.clear();
    _graph = std::move(graph);
    MakeBehaviours();
    ResetLayers();
}

// Makes one instance per placement from its factory and copies the prototype's fields into it.
void Animator::MakeBehaviours() {
    if (!_graph) {
        return;
    }
    _behaviours.reserve(_graph->Behaviours().size());
    FieldCopier copier;
    for (const AnimatorBehaviourPlacement& placement : _graph->Behaviours()) {
        // Without both a factory and a prototype nothing is made, and the default problem text
        // below is what gets logged.
        std::unique_ptr<StateMachineBehaviour> behaviour =
            placement.factory && placement.prototype ? placement.factory() : nullptr;
        std::string problem = "it could not be made";
        if (behaviour) {
            behaviour->SetName(placement.type);
            // A failed copy discards the instance, so no behaviour runs with only part of its
            // fields set.
            if (!copier.Copy(*placement.prototype, *behaviour)) {
                problem = copier.Problem();
                behaviour.reset();
            }
        }
        if (!behaviour) {
            Log::Error(_graph->Name() + ": behaviour \"" + placement.type + "\" of state \"" +
                       _graph->States()[static_cast<size_t>(placement.state)].fullPath +
                       "\" left out: " + problem);
        }
        // A failed placement still takes a slot, holding null. This keeps indices in step with the
        // graph's placements, and loops over _behaviours must therefore check for null.
        _behaviours.push_back(std::move(behaviour));
    }
}

void Animator::SetSpeed(float speed) {
    // Frames slept through so far have to be replayed at the old speed before it changes.
    Wake();
    // NaN and infinity become 0 as well: 1.5 is kept, while -1 and NaN both stop time.
    _speed = std::isfinite(speed) && speed > 0.0f ? speed : 0.0f;
}

// ---- lifecycle ---------------------------------------------------------------------------------------

void Animator::OnEnable() {
    GetScene().Service<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
    // This comes before the removal, because the frame times to replay are in the system's log.
    Wake();
    if (_system) {
        _system->Remove(*this);
    }
    if (!_keepStateOnDisable) {
        LeavePlayingStates();
        ResetLayers();
    }
    // Sent after any exits, and also when the state is kept.
    TellBehaviours(&StateMachineBehaviour::OnAnimatorDisable);
}

void Animator::OnDestroy() {
    TellBehaviours(&StateMachineBehaviour::OnBehaviourDestroy);
}

void Animator::TellBehaviours(void (StateMachineBehaviour::*hook)(Animator&)) {
    // A hook may replace the graph; the old behaviours are then retired, not freed, until this returns.
    ++_callDepth;
    // Indexing with a fresh size check is needed because a hook may replace the vector's contents,
    // which would invalidate iterators.
    for (size_t i = 0; i < _behaviours.size(); ++i) {
        if (StateMachineBehaviour* behaviour = _behaviours[i].get()) {
            (behaviour->*hook)(*this);
        }
    }
    --_callDepth;
    ReleaseRetired();
}

// Destroying the node counts as well as destroying the component alone.
bool Animator::BeingDestroyed() const {
    return IsDestroying() || GetNode().IsDestroying();
}

// Gives exit to the states playing on each layer. Nothing is owed before the default states have
// been entered, and an animator being destroyed skips the exits.
void Animator::LeavePlayingStates() {
    Wake();
    if (!_graph || !_started || BeingDestroyed()) {
        return;
    }
    const uint32_t epoch = ++_epoch; // ends an evaluation this is called from
    ++_callDepth;
    for (size_t layer = 0; layer < _layers.size(); ++layer) {
        // A copy, because an exit hook may reset or replace _layers and leave a reference
        // dangling.
        const LayerRuntime runtime = _layers[layer];
        if (!ExitState(runtime.current, static_cast<int>(layer), epoch)) {
            break;
        }
        // During a blend two states are playing, so the one blended to needs its exit too.
        if (runtime.blending && !ExitState(runtime.next, static_cast<int>(layer), epoch)) {
            break;
        }
    }
    --_callDepth;
    ReleaseRetired();
}

// Rebuilds all per-graph state from the graph's defaults, or leaves it empty without a graph.
// Because _layers is cleared before it is resized, running blends and pending requests are dropped
// too. No hooks are called, so callers that owe exits run LeavePlayingStates first.
void Animator::ResetLayers() {
    Wake();
    // Work still running under the older epoch must not go on with the vectors rebuilt below.
    ++_epoch;
    _started = false;
    _layers.clear();
    _entered.clear();
    _behaviourEntered.clear();
    _hookStamp.clear();
    _values.clear();
    if (!_graph) {
        return;
    }
    _layers.resize(_graph->Layers().size());
    for (size_t layer = 0; layer < _layers.size(); ++layer) {
        const AnimatorLayer& info = _graph->Layers()[layer];
        // The default state is put in place at time 0 but not entered. State queries can already
        // answer, while _started stays false until an evaluation enters it.
        _layers[layer].current = StartRun(info.defaultState, 0.0);
        _layers[layer].weight = info.weight;
    }
    _entered.assign(_graph->States().size(), 0);
    // Counts the null slots of failed behaviours too, so the same index fits both vectors.
    _behaviourEntered.assign(_behaviours.size(), 0);
    _hookStamp.assign(_graph->States().size(), 0);
    ResetParameters();
}

// Does nothing while an outer call is in progress; the outermost one frees everything once its
// depth is back to 0.
void Animator::ReleaseRetired() {
    if (_callDepth == 0) {
        _retiredBehaviours.clear();
        _retiredGraphs.clear();
    }
}

std::string Animator::Describe() const {
    return "Animator on '" + GetNode().Path() + "'";
}

// ---- parameters --------------------------------------------------------------------------------------

std::span<const AnimatorParameter> Animator::Parameters() const {
    return _graph ? _graph->Parameters() : std::span<const AnimatorParameter>{};
}

// Unlike the getters, this is a quiet test: an unknown hash logs nothing.
bool Animator::HasParameter(int32_t nameHash) const {
    return _graph && _graph->FindParameter(nameHash) >= 0;
}

// Values are stored in the graph's parameter order, so an index from FindParameter fits both
// lists.
void Animator::ResetParameters() {
    _values.clear();
    for (const AnimatorParameter& parameter : Parameters()) {
        ParameterValue value;
        value.floatValue = parameter.defaultFloat;
        value.intValue = parameter.defaultInt;
        // A trigger starts unset whatever its defaultBool says.
        value.boolValue = parameter.type == AnimatorParameterType::Bool && parameter.defaultBool;
        _values.push_back(value);
    }
}

int Animator::FindParameter(int32_t nameHash, AnimatorParameterType type, std::string_view name,
                            bool acceptTrigger) const {
    // Both setters and getters pass through here, so a sleeping animator catches up before a value
    // is read or changed.
    Wake();
    if (!_graph) {
        Log::Warning(Describe() + ": " + NameForMessage(nameHash, name, "parameter") +
                     " does not exist (no graph)");
        return -1;
    }
    // The lookup uses the hash alone; the name serves only the warnings.
    const int index = _graph->FindParameter(nameHash);
    if (index < 0) {
        Log::Warning(Describe() + ": " + NameForMessage(nameHash, name, "parameter") + " does not exist");
        return -1;
    }
    const AnimatorParameter& parameter = _graph->Parameters()[static_cast<size_t>(index)];
    // With acceptTrigger a trigger passes as the requested type, which only GetBool uses. There is
    // no conversion between types: asking for a float from an int parameter warns and yields -1.
    if (parameter.type != type && !(acceptTrigger && parameter.type == AnimatorParameterType::Trigger)) {
        Log::Warning(Describe() + ": parameter \"" + parameter.name + "\" is " + WithArticle(parameter.type) +
                     ", not " + WithArticle(type));
        return -1;
    }
    return index;
}

// Triggers share boolValue with bools. The hash overloads pass an empty name, so a warning shows
// the hash instead.
void Animator::SetTrigger(int32_t nameHash) {
    if (int i = FindParameter(nameHash, AnimatorParameterType::Trigger, {}, false); i >= 0) {
        _values[static_cast<size_t>(i)].boolValue = true;
    }
}
// Hashing the name first means both overloads reach the same parameter.
void Animator::SetTrigger(std::string_view name) {
    if (int i = FindParameter(HashName(name), AnimatorParameterType::Trigger, name, false); i >= 0) {
        _values[static_cast<size_t>(i)].boolValue = true;
    }
}
void Animator::ResetTrigger(int32_t nameHash) {
    if (int i = FindParameter(nameHash, AnimatorParameterType::Trigger, {}, false); i >= 0) {
        _values[static_cast<size_t>(i)].boolValue = false;
    }
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = FindParameter(HashName(name), AnimatorParameterType::Trigger, name, false); i >= 0) {
        _values[static_cast<size_t>(i)].boolValue = false;
    }
}

bool Animator::GetBool(int32_t nameHash) const {
    const int i = FindParameter(nameHash, AnimatorParameterType::Bool, {}, true);
    // The index test comes first because -1 cast to size_t would read far outside the vector.
    return i >= 0 && _values[static_cast<size_t>(i)].boolValue;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = FindParameter(HashName(name), AnimatorParameterType::Bool, name, true);
    return i >= 0 && _values[static_cast<size_t>(i)].boolValue;
}
// Refuses triggers although GetBool reads them, so those change only through SetTrigger and
// ResetTrigger among the setters here.
void Animator::SetBool(int32_t nameHash, bool value) {
    if (int i = FindParameter(nameHash, AnimatorParameterType::Bool, {}, false); i >= 0) {
        _values[static_cast<size_t>(i)].boolValue = value;
    }
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = FindParameter(HashName(name), AnimatorParameterType::Bool, name, false); i >= 0) {
        _values[static_cast<size_t>(i)].boolValue = value;
    }
}

// A missing or differently typed parameter reads as 0, the same answer as a stored 0; only the
// warning tells them apart.
float Animator::GetFloat(int32_t nameHash) const {
    const int i = FindParameter(nameHash, AnimatorParameterType::Float, {}, false);
    return i >= 0 ? _values[static_cast<size_t>(i)].floatValue : 0.0f;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = FindParameter(HashName(name), AnimatorParameterType::Float, name, false);
    return i >= 0 ? _values[static_cast<size_t>(i)].floatValue : 0.0f;
}
void Animator::SetFloat(int32_t nameHash, float value) {
    if (int i = FindParameter(nameHash, AnimatorParameterType::Float, {}, false); i >= 0) {
        _values[static_cast<size_t>(i)].floatValue = value;
    }
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = FindParameter(HashName(name), AnimatorParameterType::Float, name, false); i >= 0) {
        _values[static_cast<size_t>(i)].floatValue = value;
    }
}

int32_t Animator::GetInteger(int32_t nameHash) const {
    const int i = FindParameter(nameHash, AnimatorParameterType::Int, {}, false);
    return i >= 0 ? _values[static_cast<size_t>(i)].intValue : 0;
}
int32_t Animator::GetInteger(std::string_view name) const {
    const int i = FindParameter(HashName(name), AnimatorParameterType::Int, name, false);
    return i >= 0 ? _values[static_cast<size_t>(i)].intValue : 0;
}
void Animator::SetInteger(int32_t nameHash, int32_t value) {
    if (int i = FindParameter(nameHash, AnimatorParameterType::Int, {}, false); i >= 0) {
        _values[static_cast<size_t>(i)].intValue = value;
    }
}
void Animator::SetInteger(std::string_view name, int32_t value) {
    if (int i = FindParameter(HashName(name), AnimatorParameterType::Int, name, false); i >= 0) {
        _values[static_cast<size_t>(i)].intValue = value;
    }
}

// ---- layers and state info ---------------------------------------------------------------------------

const Animator::LayerRuntime* Animator::LayerAt(int layer, const char* caller) const {
    // Layer data includes playback times, which are out of date while asleep. The pointer returned
    // below goes into _layers and must not be kept across a graph change or a reset.
    Wake();
    if (layer < 0 || static_cast<size_t>(layer) >= _layers.size()) {
        Log::Warning(Describe() + ": " + caller + ": layer " + std::to_string(layer) + " does not exist");
        return nullptr;
    }
    return &_layers[static_cast<size_t>(layer)];
}

int Animator::LayerCount() const {
    return static_cast<int>(_layers.size());
}

std::string_view Animator::GetLayerName(int layer) const {
    // A layer that exists implies a graph, since ResetLayers fills _layers only from one. The view
    // points into the graph's own storage and lasts no longer than the graph.
    return LayerAt(layer, "GetLayerName")
               ? std::string_view(_graph->Layers()[static_cast<size_t>(layer)].name)
               : std::string_view();
}

int Animator::GetLayerIndex(std::string_view name) const {
    return _graph ? _graph->FindLayer(name) : -1;
}

float Animator::GetLayerWeight(int layer) const {
    const LayerRuntime* runtime = LayerAt(layer, "GetLayerWeight");
    return runtime ? runtime->weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (LayerAt(layer, "SetLayerWeight")) {
        // The layer is indexed again because LayerAt returns a const pointer. A weight of 1.5
        // becomes 1, and NaN or infinity becomes 0.
        _layers[static_cast<size_t>(layer)].weight =
            std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
    }
}

float Animator::SpeedMultiplier(const AnimatorState& state) const {
    // A negative index means the state names no speed parameter, which leaves its speed unchanged.
    return state.speedParameter >= 0 ? _values[static_cast<size_t>(state.speedParameter)].floatValue : 1.0f;
}

// Seconds one pass of the state takes, leaving out the animator's own Speed(). A length of 3 at
// speed 1.5 with multiplier 1 gives 2 seconds. At a combined speed of 0 or below the plain length
// is returned, so 3 stays 3 and nothing is divided by zero.
double Animator::StateSeconds(int state) const {
    const AnimatorState& info = _graph->States()[static_cast<size_t>(state)];
    const double speed = static_cast<double>(info.speed) * SpeedMultiplier(info);
    return speed > 0.0 ? info.length / speed : info.length;
}

AnimatorStateInfo Animator::MakeInfo(const StateRun& run) const {
    AnimatorStateInfo info;
    // A run without a state gives the default, empty info.
    if (!_graph || run.state < 0) {
        return info;
    }
    const AnimatorState& state = _graph->States()[static_cast<size_t>(run.state)];
    info.fullPathHash = state.fullPathHash;
    info.shortNameHash = state.shortNameHash;
    // Already includes the state's speed and multiplier, so it changes when the speed parameter
    // does.
    info.length = static_cast<float>(StateSeconds(run.state));
    info.normalizedTime = static_cast<float>(run.time);
    info.speed = state.speed;
    info.speedMultiplier = SpeedMultiplier(state);
    info.loop = state.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const LayerRuntime* runtime = LayerAt(layer, "GetCurrentAnimatorStateInfo");
    return runtime ? MakeInfo(runtime->current) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    const LayerRuntime* runtime = LayerAt(layer, "GetNextAnimatorStateInfo");
    // Outside a blend the next run has no meaning, so blending is checked before it is read.
    return runtime && runtime->blending ? MakeInfo(runtime->next) : AnimatorStateInfo{};
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    AnimatorTransitionInfo info;
    const LayerRuntime* runtime = LayerAt(layer, "GetAnimatorTransitionInfo");
    if (runtime && runtime->blending) {
        info.duration = static_cast<float>(runtime->blendDuration);
        // Capped at 1 because elapsed time can pass the duration: 0.1 of 0.25 gives 0.4, while 0.3
        // of 0.25 gives 1.
        info.normalizedTime =
            static_cast<float>(std::min(1.0, runtime->blendElapsed / runtime->blendDuration));
        info.anyState = runtime->blendFromAnyState;
    }
    return info;
}

bool Animator::IsInTransition(int layer) const {
    const LayerRuntime* runtime = LayerAt(layer, "IsInTransition");
    return runtime && runtime->blending;
}

bool Animator::HasState(int layer, int32_t stateHash) const {
    return _graph && _graph->FindState(layer, stateHash) >= 0;
}

// ---- Play and CrossFade ------------------------------------------------------------------------------

void Animator::QueueRequest(int32_t stateHash, std::string_view name, int layer, RequestKind kind, float time,
                            bool timeInSeconds, float duration, bool durationInSeconds) {
    // A sleeping animator is skipped by the system, so it has to be woken for the request to be
    // carried out.
    Wake();
    const char* caller = kind == RequestKind::Play ? "Play" : "CrossFade";
    if (!_graph) {
        Log::Warning(Describe() + ": " + caller + ": no graph");
        return;
    }
    int foundLayer = layer;
    int state = -1;
    if (layer >= 0) {
        if (!LayerAt(layer, caller)) {
            return;
        }
        state = _graph->FindState(layer, stateHash);
    } else {
        // Any negative layer searches them all, and the loop stops at the first hit. For a state
        // found only on layer 1, candidate 0 leaves state at -1, candidate 1 sets it, and
        // foundLayer ends as 1.
        for (int candidate = 0; candidate < _graph->LayerCount() && state < 0; ++candidate) {
            state = _graph->FindState(candidate, stateHash);
            foundLayer = candidate;
        }
    }
    if (state < 0) {
        Log::Warning(Describe() + ": " + caller + ": no " + NameForMessage(stateHash, name, "state") +
                     (layer >= 0 ? " on layer " + std::to_string(layer) : std::string()));
        return;
    }
    // Each layer has a single request slot, and every field is overwritten so that nothing of an
    // earlier request remains.
    Request& request = _layers[static_cast<size_t>(foundLayer)].request;
    request.kind = kind;
    request.state = state;
    // Unset stays unset; other times are clamped to a usable range.
    request.time = IsUnset(time) ? Unset : (std::isfinite(time) ? std::max(time, 0.0f) : 0.0f);
    request.timeInSeconds = timeInSeconds;
    // A negative or non-finite duration becomes 0, which asks for a switch without a blend.
    request.duration = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
    request.durationInSeconds = durationInSeconds;
}

void Animator::Play(int32_t stateHash, int layer, float normalizedTime) {
    QueueRequest(stateHash, {}, layer, RequestKind::Play, normalizedTime, false, 0.0f, false);
}
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    QueueRequest(HashName(stateName), stateName, layer, RequestKind::Play, normalizedTime, false, 0.0f,
                 false);
}
void Animator::CrossFade(int32_t stateHash, float normalizedDuration, int layer, float normalizedTimeOffset) {
    // Both flags are false, so the offset and the duration are taken as normalised values, not
    // seconds.
    QueueRequest(stateHash, {}, layer, RequestKind::CrossFade, normalizedTimeOffset, false,
                 normalizedDuration, false);
}
void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer,
                         float normalizedTimeOffset) {
    QueueRequest(HashName(stateName), stateName, layer, RequestKind::CrossFade, normalizedTimeOffset, false,
                 normalizedDuration, false);
}
void Animator::CrossFadeInFixedTime(int32_t stateHash, float fixedDuration, int layer,
                                    float fixedTimeOffset) {
    // Both flags are true here: the offset and the duration are seconds.
    QueueRequest(stateHash, {}, layer, RequestKind::CrossFade, fixedTimeOffset, true, fixedDuration, true);
}
void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedDuration, int layer,
                                    float fixedTimeOffset) {
    QueueRequest(HashName(stateName), stateName, layer, RequestKind::CrossFade, fixedTimeOffset, true,
                 fixedDuration, true);
}

} // namespace Engine
