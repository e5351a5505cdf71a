/*
 * Turns the JSON text of an animator graph into a shared graph object. LoadFile reads the bytes,
 * Parse makes a document of them, and Read lets a GraphReader fill a GraphParts that is moved into
 * the graph only after success. The reader works in three steps whose order matters: parameters,
 * then the names of the layers and states, then the contents of each layer. Names in the file
 * become indices into flat arrays, so each step relies on the earlier ones being complete. The
 * first problem ends the load, and its message holds the file name and a JSON pointer to the
 * place.
 */
#include "engine/animation/animator_graph_loader.h"

#include "engine/content/json_values.h"
#include "engine/core/log.h"
#include "engine/core/name_hash.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <optional>
#include <sstream>

namespace Engine {

namespace {

using Json = nlohmann::json;

// The parts of a graph, filled while reading; moved into the graph only when the whole file was good.
struct GraphParts {
    // Parts refer to each other by index: a condition or a speed parameter holds a parameter
    // index, a transition holds a state index. Entries are only appended while reading, since
    // moving one would break the indices already handed out.
    std::vector<AnimatorParameter> parameters;
    // A layer does not own its states; it holds firstState and stateCount, a range in the states
    // array.
    std::vector<AnimatorLayer> layers;
    // States of the whole graph, layer after layer. With layers of 2 and 3 states the ranges are 0
    // to 1 and 2 to 4, so a state index counts from the start of the graph and not of its layer.
    std::vector<AnimatorState> states;
    // Behaviours of the whole graph in state order; each state marks its run here with
    // firstBehaviour and behaviourCount.
    std::vector<AnimatorBehaviourPlacement> behaviours;
};

// Used for names in messages; the text goes in unchanged, without escaping.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    quoted += text;
    quoted += '"';
    return quoted;
}

// The pointer is taken by value, so the caller's own stays as it was and can serve for the next
// key.
std::string At(std::string pointer, std::string_view key) {
    JsonValues::AppendPointerToken(pointer, key);
    return pointer;
}

// At("/layers", 2) gives "/layers/2". Digits need no escaping in a JSON pointer, so the index is
// appended directly.
std::string At(const std::string& pointer, size_t index) {
    return pointer + "/" + std::to_string(index);
}

// Compares the word with the name each listed type gives itself, so the accepted words and those
// in messages come from one place. A new type has to be added to this list too, or its word is
// reported as unknown.
std::optional<AnimatorParameterType> ParseParameterType(std::string_view word) {
    for (auto type : {AnimatorParameterType::Trigger, AnimatorParameterType::Bool,
                      AnimatorParameterType::Float, AnimatorParameterType::Int}) {
        if (AnimatorParameterTypeName(type) == word) {
            return type;
        }
    }
    return std::nullopt;
}

// Works like ParseParameterType: a mode missing from this list cannot be named in a file.
std::optional<AnimatorConditionMode> ParseConditionMode(std::string_view word) {
    for (auto mode :
         {AnimatorConditionMode::If, AnimatorConditionMode::IfNot, AnimatorConditionMode::Greater,
          AnimatorConditionMode::Less, AnimatorConditionMode::Equals, AnimatorConditionMode::NotEqual}) {
        if (AnimatorConditionModeName(mode) == word) {
            return mode;
        }
    }
    return std::nullopt;
}

// Decides which comparisons suit a parameter type. Equality is for Int alone; a Float can only be
// tested with Greater or Less, and a Bool or Trigger only with If or IfNot.
bool ModeApplies(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
    case AnimatorConditionMode::If:
    case AnimatorConditionMode::IfNot:
        return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
        return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
        return type == AnimatorParameterType::Int;
    }
    // Reached only by a value outside the listed modes, which then applies to no type.
    return false;
}

// Reads one graph document. Stops at the first problem and keeps its message.
class GraphReader {
public:
    // The file name is copied, but the registry is only referenced and must outlive the reader.
    // One reader serves one document, because the error and the second-pass lists are not cleared
    // between reads.
    GraphReader(std::string_view fileName, const AnimatorBehaviourRegistry& registry)
        : _fileName(fileName), _registry(registry) {}

    bool Read(const Json& document, GraphParts& parts);
    const std::string& Error() const { return _error; }

private:
    bool Fail(const std::string& pointer, std::string_view problem) {
        if (_error.empty()) {
            _error = _fileName + ": ";
            if (!pointer.empty()) {
                _error += pointer + ": ";
            }
            _error += problem;
        }
        return false;
    }

    bool CheckKeys(const Json& object, const std::string& pointer,
                   std::initializer_list<std::string_view> allowed);
    // Comes before any key lookup on an entry, since the helpers that take an object search it by
    // key.
    bool ExpectObject(const Json& value, const std::string& pointer) {
        return value.is_object() || Fail(pointer, "expected an object");
    }
    // An array under key (absent: empty), or false after an error.
    bool GetArray(const Json& object, const std::string& pointer, std::string_view key, const Json*& array,
                  bool required);
    bool GetName(const Json& object, const std::string& pointer, std::string& name);
    bool GetString(const Json& object, const std::string& pointer, std::string_view key, std::string& out,
                   bool required);
    bool GetNumber(const Json& object, const std::string& pointer, std::string_view key, float& out,
                   bool& present);
    bool GetInteger(const Json& object, const std::string& pointer, std::string_view key, int32_t& out,
                    bool& present);
    bool GetBool(const Json& object, const std::string& pointer, std::string_view key, bool& out);
    bool ToInteger(const Json& value, const std::string& pointer, int32_t& out);

    bool ReadParameters(const Json& document, GraphParts& parts);
    bool ReadParameter(const Json& entry, const std::string& pointer, GraphParts& parts);
    bool ReadStructure(const Json& document, GraphParts& parts);
    bool ReadLayer(const Json& layer, const std::string& pointer, int layerIndex, GraphParts& parts);
    bool ReadState(const Json& state, const std::string& pointer, AnimatorState& out, GraphParts& parts);
    bool ReadEvent(const Json& entry, const std::string& pointer, AnimationEvent& out);
    bool ReadBehaviour(const Json& entry, const std::string& pointer, int stateIndex, GraphParts& parts);
    bool ReadTransition(const Json& entry, const std::string& pointer, int layerIndex, bool anyState,
                        const GraphParts& parts, AnimatorTransition& out);
    bool ReadCondition(const Json& entry, const std::string& pointer, const GraphParts& parts,
                       AnimatorCondition& out);
    int FindParameterByName(const GraphParts& parts, std::string_view name) const;
    int FindStateByName(const GraphParts& parts, int layerIndex, std::string_view name) const;

    // Starts each message; the reader opens no file with it.
    std::string _fileName;
    // Source of the behaviour factories and of the function that reads their fields.
    const AnimatorBehaviourRegistry& _registry;
    // Empty until the first failure.
    std::string _error;
    // Where each layer and state was in the file, for the second pass.
    std::vector<std::string> _layerPointers;
    // Indexed like GraphParts::states, across the whole graph; both lists grow together in
    // ReadStructure.
    std::vector<std::string> _statePointers;
    // These point into the document given to Read, so it must stay alive and unchanged until the
    // second pass is over.
    std::vector<const Json*> _layerJson;
    // Indexed like _statePointers, not by the position within a layer.
    std::vector<const Json*> _stateJson;
};

// Turns a misspelt optional key into an error instead of silently using the default. The JSON
// library keeps object keys sorted, so with several unknown keys the first in key order is
// reported, not the first in the file.
bool GraphReader::CheckKeys(const Json& object, const std::string& pointer,
                            std::initializer_list<std::string_view> allowed) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) {
            return Fail(At(pointer, it.key()), "unknown field " + Quoted(it.key()));
        }
    }
    return true;
}

// On success array is usable in either case: it points at the entry in the document, or at a
// shared empty array when an optional key is absent. Callers can therefore loop without a null
// test.
bool GraphReader::GetArray(const Json& object, const std::string& pointer, std::string_view key,
                           const Json*& array, bool required) {
    // Static, because its address is handed out and has to stay valid after the return.
    static const Json empty = Json::array();
    array = &empty;
    auto it = object.find(key);
    if (it == object.end()) {
        return !required || Fail(At(pointer, key), "missing required field");
    }
    if (!it->is_array()) {
        return Fail(At(pointer, key), "expected an array");
    }
    array = &*it;
    return true;
}

// An absent optional key succeeds and leaves out untouched. A present but empty string is refused,
// so callers that start with an empty string can take empty to mean absent, as ReadLayer does for
// "defaultState" and ReadState for "speedParameter".
bool GraphReader::GetString(const Json& object, const std::string& pointer, std::string_view key,
                            std::string& out, bool required) {
    auto it = object.find(key);
    if (it == object.end()) {
        return !required || Fail(At(pointer, key), "missing required field");
    }
    std::string problem;
    if (!JsonValues::Read(*it, out, problem)) {
        return Fail(At(pointer, key), problem);
    }
    if (out.empty()) {
        return Fail(At(pointer, key), "must not be empty");
    }
    return true;
}

// The dot is kept for full paths, which join layer and state names with it. If names could hold
// one, layer "A.B" with state "C" and layer "A" with state "B.C" would both become "A.B.C".
bool GraphReader::GetName(const Json& object, const std::string& pointer, std::string& name) {
    if (!GetString(object, pointer, "name", name, true)) {
        return false;
    }
    if (name.find('.') != std::string::npos) {
        return Fail(At(pointer, "name"), "must not contain \".\"");
    }
    return true;
}

// When the key is absent, out keeps the default it came with and present is false. Both outcomes
// return true; only a value that cannot be read returns false.
bool GraphReader::GetNumber(const Json& object, const std::string& pointer, std::string_view key, float& out,
                            bool& present) {
    present = false;
    auto it = object.find(key);
    if (it == object.end()) {
        return true;
    }
    std::string problem;
    if (!JsonValues::Read(*it, out, problem)) {
        return Fail(At(pointer, key), problem);
    }
    present = true;
    return true;
}

// Takes the value itself rather than a key, for callers that have already looked it up, such as
// the Int default and the equality threshold.
bool GraphReader::ToInteger(const Json& value, const std::string& pointer, int32_t& out) {
    std::string problem;
    return JsonValues::Read(value, out, problem) || Fail(pointer, problem);
}

bool GraphReader::GetInteger(const Json& object, const std::string& pointer, std::string_view key,
                             int32_t& out, bool& present) {
    present = false;
    auto it = object.find(key);
    if (it == object.end()) {
        return true;
    }
    present = true;
    return ToInteger(*it, At(pointer, key), out);
}

// Has no present flag: an absent key just leaves the default in out.
bool GraphReader::GetBool(const Json& object, const std::string& pointer, std::string_view key, bool& out) {
    auto it = object.find(key);
    if (it == object.end()) {
        return true;
    }
    std::string problem;
    return JsonValues::Read(*it, out, problem) || Fail(At(pointer, key), problem);
}

// The index returned is the one stored in conditions and states; -1 means there is no such
// parameter.
int GraphReader::FindParameterByName(const GraphParts& parts, std::string_view name) const {
    for (size_t i = 0; i < parts.parameters.size(); ++i) {
        if (parts.parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Searches only the range of the given layer, so a transition or default state cannot name a state
// of another layer. The result is still an index into the whole states array. ReadStructure must
// have filled the ranges first.
int GraphReader::FindStateByName(const GraphParts& parts, int layerIndex, std::string_view name) const {
    const AnimatorLayer& layer = parts.layers[static_cast<size_t>(layerIndex)];
    for (int i = layer.firstState; i < layer.firstState + layer.stateCount; ++i) {
        if (parts.states[static_cast<size_t>(i)].name == name) {
            return i;
        }
    }
    return -1;
}

// ---- parameters -------------------------------------------------------------------------------------

bool GraphReader::ReadParameters(const Json& document, GraphParts& parts) {
    const Json* entries = nullptr;
    if (!GetArray(document, "", "parameters", entries, false)) {
        return false;
    }
    for (size_t i = 0; i < entries->size(); ++i) {
        if (!ReadParameter((*entries)[i], At("/parameters", i), parts)) {
            return false;
        }
    }
    return true;
}

// Reads the type before the default, because the type decides how the default is read. The entry
// is added only after its checks have passed, so a parameter is not compared with itself.
bool GraphReader::ReadParameter(const Json& entry, const std::string& pointer, GraphParts& parts) {
    if (!ExpectObject(entry, pointer) || !CheckKeys(entry, pointer, {"name", "type", "default"})) {
        return false;
    }
    AnimatorParameter parameter;
    if (!GetName(entry, pointer, parameter.name)) {
        return false;
    }
    parameter.nameHash = HashName(parameter.name);
    // Both names and hashes must be unique in the graph, so that a hash stands for at most one
    // parameter. The name is compared first: equal names have equal hashes too, and the author
    // should then read "duplicate" and not a message about hashes.
    for (const AnimatorParameter& other : parts.parameters) {
        if (other.name == parameter.name) {
            return Fail(At(pointer, "name"), "duplicate parameter " + Quoted(parameter.name));
        }
        if (other.nameHash == parameter.nameHash) {
            return Fail(At(pointer, "name"),
                        Quoted(parameter.name) + " has the same hash as " + Quoted(other.name));
        }
    }
    std::string typeWord;
    if (!GetString(entry, pointer, "type", typeWord, true)) {
        return false;
    }
    const auto type = ParseParameterType(typeWord);
    if (!type) {
        return Fail(At(pointer, "type"), "unknown parameter type " + Quoted(typeWord));
    }
    parameter.type = *type;
    // Without this key the parameter keeps the default value of its type. Only the default field
    // that matches the type is ever written.
    if (auto it = entry.find("default"); it != entry.end()) {
        const std::string where = At(pointer, "default");
        switch (parameter.type) {
        case AnimatorParameterType::Trigger:
            return Fail(where, "a trigger has no default");
        case AnimatorParameterType::Bool:
            if (!GetBool(entry, pointer, "default", parameter.defaultBool)) {
                return false;
            }
            break;
        case AnimatorParameterType::Float: {
            bool present = false;
            if (!GetNumber(entry, pointer, "default", parameter.defaultFloat, present)) {
                return false;
            }
            break;
        }
        case AnimatorParameterType::Int:
            if (!ToInteger(*it, where, parameter.defaultInt)) {
                return false;
            }
            break;
        }
    }
    parts.parameters.push_back(std::move(parameter));
    return true;
}

// ---- layers and states: names first, so transitions may name states further down ----------------------

bool GraphReader::ReadStructure(const Json& document, GraphParts& parts) {
    const Json* layers = nullptr;
    if (!GetArray(document, "", "layers", layers, true)) {
        return false;
    }
    if (layers->empty()) {
        return Fail("/layers", "a graph needs at least one layer");
    }
    for (size_t l = 0; l < layers->size(); ++l) {
        const Json& layerJson = (*layers)[l];
        const std::string pointer = At("/layers", l);
        if (!ExpectObject(layerJson, pointer) ||
            !CheckKeys(layerJson, pointer,
                       {"name", "weight", "defaultState", "states", "anyStateTransitions"})) {
            return false;
        }
        AnimatorLayer layer;
        if (!GetName(layerJson, pointer, layer.name)) {
            return false;
        }
        layer.nameHash = HashName(layer.name);
        // Layer names are unique in the graph, which keeps the full paths of states in different
        // layers apart.
        for (const AnimatorLayer& other : parts.layers) {
            if (other.name == layer.name) {
                return Fail(At(pointer, "name"), "duplicate layer " + Quoted(layer.name));
            }
        }
        const Json* states = nullptr;
        if (!GetArray(layerJson, pointer, "states", states, true)) {
            return false;
        }
        if (states->empty()) {
            return Fail(At(pointer, "states"), "a layer needs at least one state");
        }
        // The range starts where the previous layer's states ended, so this must be taken before
        // the loop adds any.
        layer.firstState = static_cast<int>(parts.states.size());
        for (size_t s = 0; s < states->size(); ++s) {
            const Json& stateJson = (*states)[s];
            const std::string statePointer = At(At(pointer, "states"), s);
            if (!ExpectObject(stateJson, statePointer) ||
                !CheckKeys(stateJson, statePointer,
                           {"name", "length", "loop", "speed", "speedParameter", "events", "behaviours",
                            "transitions"})) {
                return false;
            }
            AnimatorState state;
            if (!GetName(stateJson, statePointer, state.name)) {
                return false;
            }
            // For layer "Base" and state "Run" the full path is "Base.Run". Both the short and the
            // full form are hashed.
            state.fullPath = layer.name + "." + state.name;
            state.shortNameHash = HashName(state.name);
            state.fullPathHash = HashName(state.fullPath);
            state.layer = static_cast<int>(l);
            // Compares only with earlier states of the same layer; two layers may each have a
            // state "Idle". A shared short hash is refused as well, so that it picks at most one
            // state within the layer.
            for (int i = layer.firstState; i < static_cast<int>(parts.states.size()); ++i) {
                const AnimatorState& other = parts.states[static_cast<size_t>(i)];
                if (other.name == state.name) {
                    return Fail(At(statePointer, "name"), "duplicate state " + Quoted(state.name));
                }
                if (other.shortNameHash == state.shortNameHash) {
                    return Fail(At(statePointer, "name"),
                                Quoted(state.name) + " has the same hash as " + Quoted(other.name));
                }
            }
            // Three pushes that belong together: state, pointer and JSON must end up at the same
            // index, or the second pass would read one state's values into another.
            parts.states.push_back(std::move(state));
            _statePointers.push_back(statePointer);
            _stateJson.push_back(&stateJson);
        }
        layer.stateCount = static_cast<int>(states->size());
        // The first state in the file is the default one until ReadLayer finds a "defaultState"
        // key.
        layer.defaultState = layer.firstState;
        parts.layers.push_back(std::move(layer));
        _layerPointers.push_back(pointer);
        _layerJson.push_back(&layerJson);
    }
    return true;
}

// Second pass for one layer: settings, then its states, then the any-state transitions. It adds no
// layers or states, so references into those two arrays stay valid throughout.
bool GraphReader::ReadLayer(const Json& layerJson, const std::string& pointer, int layerIndex,
                            GraphParts& parts) {
    AnimatorLayer& layer = parts.layers[static_cast<size_t>(layerIndex)];
    bool present = false;
    if (!GetNumber(layerJson, pointer, "weight", layer.weight, present)) {
        return false;
    }
    // Runs whether or not the key was present, so the default weight must lie in this range too.
    if (layer.weight < 0.0f || layer.weight > 1.0f) {
        return Fail(At(pointer, "weight"), "must be between 0 and 1");
    }
    std::string defaultName;
    if (!GetString(layerJson, pointer, "defaultState", defaultName, false)) {
        return false;
    }
    // Empty only if the key is absent, as GetString refuses an empty value.
    if (!defaultName.empty()) {
        const int found = FindStateByName(parts, layerIndex, defaultName);
        if (found < 0) {
            return Fail(At(pointer, "defaultState"), "unknown state " + Quoted(defaultName));
        }
        layer.defaultState = found;
    }
    for (int s = layer.firstState; s < layer.firstState + layer.stateCount; ++s) {
        if (!ReadState(*_stateJson[static_cast<size_t>(s)], _statePointers[static_cast<size_t>(s)],
                       parts.states[static_cast<size_t>(s)], parts)) {
            return false;
        }
    }
    const Json* anyState = nullptr;
    if (!GetArray(layerJson, pointer, "anyStateTransitions", anyState, false)) {
        return false;
    }
    std::vector<AnimatorTransition> transitions;
    for (size_t i = 0; i < anyState->size(); ++i) {
        AnimatorTransition transition;
        if (!ReadTransition((*anyState)[i], At(At(pointer, "anyStateTransitions"), i), layerIndex, true,
                            parts, transition)) {
            return false;
        }
        transitions.push_back(std::move(transition));
    }
    parts.layers[static_cast<size_t>(layerIndex)].anyStateTransitions = std::move(transitions);
    return true;
}

// The state passed in must be an element of parts.states, since its index is worked out from its
// address below. Name, hashes and layer are already set; this adds timing, events, behaviours and
// transitions.
bool GraphReader::ReadState(const Json& stateJson, const std::string& pointer, AnimatorState& state,
                            GraphParts& parts) {
    bool present = false;
    if (!GetNumber(stateJson, pointer, "length", state.length, present)) {
        return false;
    }
    // Also catches an absent key if the default length were not positive. Together with the upper
    // limit, it keeps a length read from a file above 0 and no greater than MaxLength.
    if (state.length <= 0.0f) {
        return Fail(At(pointer, "length"), "must be greater than 0");
    }
    if (state.length > AnimatorState::MaxLength) {
        return Fail(At(pointer, "length"),
                    "is at most " + std::to_string(static_cast<int>(AnimatorState::MaxLength)) + " seconds");
    }
    if (!GetBool(stateJson, pointer, "loop", state.loop) ||
        !GetNumber(stateJson, pointer, "speed", state.speed, present)) {
        return false;
    }
    // Zero is allowed; only negative speeds are refused.
    if (state.speed < 0.0f) {
        return Fail(At(pointer, "speed"), "must not be negative");
    }
    std::string speedParameter;
    if (!GetString(stateJson, pointer, "speedParameter", speedParameter, false)) {
        return false;
    }
    if (!speedParameter.empty()) {
        state.speedParameter = FindParameterByName(parts, speedParameter);
        if (state.speedParameter < 0) {
            return Fail(At(pointer, "speedParameter"), "unknown parameter " + Quoted(speedParameter));
        }
        // The name may exist and still be wrong: a speed parameter must be a Float, not an Int.
        if (parts.parameters[static_cast<size_t>(state.speedParameter)].type !=
            AnimatorParameterType::Float) {
            return Fail(At(pointer, "speedParameter"),
                        "the speed parameter " + Quoted(speedParameter) + " is not a float");
        }
    }

    const Json* events = nullptr;
    if (!GetArray(stateJson, pointer, "events", events, false)) {
        return false;
    }
    for (size_t i = 0; i < events->size(); ++i) {
        AnimationEvent event;
        if (!ReadEvent((*events)[i], At(At(pointer, "events"), i), event)) {
            return false;
        }
        state.events.push_back(std::move(event));
    }
    // Events fire in time order within a pass; equal times keep their file order.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });

    const Json* behaviours = nullptr;
    if (!GetArray(stateJson, pointer, "behaviours", behaviours, false)) {
        return false;
    }
    // The distance from the start of the array gives the state's index, which each behaviour
    // placement keeps to refer back to its state.
    const int stateIndex = static_cast<int>(&state - parts.states.data());
    // States are read in index order and each adds its behaviours at the end, so a run is
    // contiguous. If state 0 has 2 behaviours and state 1 has 3, state 1 gets firstBehaviour 2 and
    // behaviourCount 3.
    state.firstBehaviour = static_cast<int>(parts.behaviours.size());
    for (size_t i = 0; i < behaviours->size(); ++i) {
        if (!ReadBehaviour((*behaviours)[i], At(At(pointer, "behaviours"), i), stateIndex, parts)) {
            return false;
        }
    }
    state.behaviourCount = static_cast<int>(behaviours->size());

    const Json* transitions = nullptr;
    if (!GetArray(stateJson, pointer, "transitions", transitions, false)) {
        return false;
    }
    for (size_t i = 0; i < transitions->size(); ++i) {
        AnimatorTransition transition;
        // Uses the layer index set in the first pass; false marks these as transitions from one
        // state, which may not have "canTransitionToSelf".
        if (!ReadTransition((*transitions)[i], At(At(pointer, "transitions"), i), state.layer, false, parts,
                            transition)) {
            return false;
        }
        state.transitions.push_back(std::move(transition));
    }
    return true;
}

// "time" and "handler" are required, the three parameters optional. The time runs from 0 to 1 with
// both ends included, unlike a state's length, which is in seconds.
bool GraphReader::ReadEvent(const Json& entry, const std::string& pointer, AnimationEvent& event) {
    if (!ExpectObject(entry, pointer) ||
        !CheckKeys(entry, pointer, {"time", "handler", "string", "int", "float"})) {
        return false;
    }
    bool present = false;
    if (!GetNumber(entry, pointer, "time", event.time, present)) {
        return false;
    }
    // Absence is no error to GetNumber, so a required number has to be checked through the flag.
    if (!present) {
        return Fail(At(pointer, "time"), "missing required field");
    }
    if (event.time < 0.0f || event.time > 1.0f) {
        return Fail(At(pointer, "time"), "must be between 0 and 1");
    }
    if (!GetString(entry, pointer, "handler", event.handler, true)) {
        return false;
    }
    event.handlerHash = HashName(event.handler);
    // Read directly and not through GetString, because an empty string is a valid event parameter.
    if (auto it = entry.find("string"); it != entry.end()) {
        std::string problem;
        if (!JsonValues::Read(*it, event.stringParameter, problem)) {
            return Fail(At(pointer, "string"), problem);
        }
    }
    return GetInteger(entry, pointer, "int", event.intParameter, present) &&
           GetNumber(entry, pointer, "float", event.floatParameter, present);
}

// Makes one instance from the registered factory, reads the fields into it and keeps it as the
// prototype beside the factory. The placement is added last, so a failure leaves no half-filled
// entry.
bool GraphReader::ReadBehaviour(const Json& entry, const std::string& pointer, int stateIndex,
                                GraphParts& parts) {
    if (!ExpectObject(entry, pointer) || !CheckKeys(entry, pointer, {"type", "fields"})) {
        return false;
    }
    AnimatorBehaviourPlacement placement;
    if (!GetString(entry, pointer, "type", placement.type, true)) {
        return false;
    }
    const AnimatorBehaviourRegistry::Factory* factory = _registry.Find(placement.type);
    // A type registered with an empty factory counts as unknown, because calling it could not give
    // an instance.
    if (!factory || !*factory) {
        return Fail(At(pointer, "type"), "unknown behaviour " + Quoted(placement.type));
    }
    placement.factory = *factory;
    placement.state = stateIndex;
    static const Json noFields = Json::object();
    auto fields = entry.find("fields");
    // The fields are read once, into the prototype, so a bad value fails the load instead of an animator.
    std::unique_ptr<StateMachineBehaviour> prototype = placement.factory();
    if (!prototype) {
        return Fail(At(pointer, "type"), "behaviour " + Quoted(placement.type) + " could not be made");
    }
    std::string problem;
    // Runs even without a "fields" key, on an empty object, so that the reader sees each behaviour
    // the same way.
    if (!_registry.GetFieldReader()(*prototype, fields != entry.end() ? *fields : noFields, problem)) {
        std::string where = At(pointer, "fields");
        const size_t split = problem.find(": ");
        // A problem that starts with a pointer is relative to the fields, so its pointer is joined
        // to this entry's. "/speed: expected a number" in the first behaviour of the first state
        // becomes ".../behaviours/0/fields/speed" with the problem "expected a number". Other text
        // is reported at "fields" as a whole.
        if (!problem.empty() && problem.front() == '/' && split != std::string::npos) {
            where += problem.substr(0, split);
            problem = problem.substr(split + 2);
        }
        return Fail(where, problem.empty() ? "fields could not be read" : problem);
    }
    prototype->SetName(placement.type);
    placement.prototype = std::move(prototype);
    parts.behaviours.push_back(std::move(placement));
    return true;
}

// Resolves the target and the condition parameters to indices, which is why parameters and state
// names must be complete by now. Targets lie in the same layer, and may come later in the file or
// be the state itself.
bool GraphReader::ReadTransition(const Json& entry, const std::string& pointer, int layerIndex, bool anyState,
                                 const GraphParts& parts, AnimatorTransition& transition) {
    if (!ExpectObject(entry, pointer)) {
        return false;
    }
    // Has to come before CheckKeys, whose list accepts this key for both kinds of transition. The
    // author thus learns that the key is misplaced, not that it is unknown.
    if (!anyState && entry.contains("canTransitionToSelf")) {
        return Fail(At(pointer, "canTransitionToSelf"), "applies only to any-state transitions");
    }
    if (!CheckKeys(
            entry, pointer,
            {"to", "conditions", "exitTime", "duration", "fixedDuration", "offset", "canTransitionToSelf"})) {
        return false;
    }
    std::string target;
    if (!GetString(entry, pointer, "to", target, true)) {
        return false;
    }
    transition.destination = FindStateByName(parts, layerIndex, target);
    if (transition.destination < 0) {
        return Fail(At(pointer, "to"), "unknown state " + Quoted(target));
    }
    const Json* conditions = nullptr;
    if (!GetArray(entry, pointer, "conditions", conditions, false)) {
        return false;
    }
    for (size_t i = 0; i < conditions->size(); ++i) {
        AnimatorCondition condition;
        if (!ReadCondition((*conditions)[i], At(At(pointer, "conditions"), i), parts, condition)) {
            return false;
        }
        transition.conditions.push_back(condition);
    }
    bool present = false;
    if (!GetNumber(entry, pointer, "exitTime", transition.exitTime, present)) {
        return false;
    }
    // The key's presence decides, not its value: "exitTime": 0 is an exit time, while leaving it
    // out means there is none. The flag must be saved here because the next GetNumber overwrites
    // present.
    transition.hasExitTime = present;
    if (transition.exitTime < 0.0f) {
        return Fail(At(pointer, "exitTime"), "must not be negative");
    }
    if (!GetNumber(entry, pointer, "duration", transition.duration, present)) {
        return false;
    }
    if (transition.duration < 0.0f) {
        return Fail(At(pointer, "duration"), "must not be negative");
    }
    if (!GetBool(entry, pointer, "fixedDuration", transition.fixedDuration) ||
        !GetNumber(entry, pointer, "offset", transition.offset, present) ||
        !GetBool(entry, pointer, "canTransitionToSelf", transition.canTransitionToSelf)) {
        return false;
    }
    if (transition.offset < 0.0f || transition.offset > 1.0f) {
        return Fail(At(pointer, "offset"), "must be between 0 and 1");
    }
    // An exit time alone is enough, and so is a condition alone; with neither, nothing would say
    // when the transition is to happen.
    if (transition.conditions.empty() && !transition.hasExitTime) {
        return Fail(pointer, "a transition needs a condition or an exit time");
    }
    return true;
}

// Finds the parameter first, since its type decides which modes are allowed, and the mode in turn
// decides whether a threshold is required, refused, or must be an integer.
bool GraphReader::ReadCondition(const Json& entry, const std::string& pointer, const GraphParts& parts,
                                AnimatorCondition& condition) {
    if (!ExpectObject(entry, pointer) || !CheckKeys(entry, pointer, {"parameter", "mode", "threshold"})) {
        return false;
    }
    std::string name;
    if (!GetString(entry, pointer, "parameter", name, true)) {
        return false;
    }
    condition.parameter = FindParameterByName(parts, name);
    if (condition.parameter < 0) {
        return Fail(At(pointer, "parameter"), "unknown parameter " + Quoted(name));
    }
    const AnimatorParameter& parameter = parts.parameters[static_cast<size_t>(condition.parameter)];
    std::string modeWord;
    if (!GetString(entry, pointer, "mode", modeWord, true)) {
        return false;
    }
    const auto mode = ParseConditionMode(modeWord);
    if (!mode) {
        return Fail(At(pointer, "mode"), "unknown condition mode " + Quoted(modeWord));
    }
    condition.mode = *mode;
    if (!ModeApplies(condition.mode, parameter.type)) {
        return Fail(At(pointer, "mode"), Quoted(modeWord) + " does not apply to the " +
                                             std::string(AnimatorParameterTypeName(parameter.type)) +
                                             " parameter " + Quoted(name));
    }
    const bool compares =
        condition.mode != AnimatorConditionMode::If && condition.mode != AnimatorConditionMode::IfNot;
    auto threshold = entry.find("threshold");
    // If and IfNot test the parameter itself, so a threshold there is an error and not ignored.
    if (!compares) {
        return threshold == entry.end() ||
               Fail(At(pointer, "threshold"), "does not apply to " + Quoted(modeWord));
    }
    if (threshold == entry.end()) {
        return Fail(At(pointer, "threshold"), "missing required field");
    }
    // These two modes apply only to Int parameters, so the threshold must be an integer as well.
    if (condition.mode == AnimatorConditionMode::Equals ||
        condition.mode == AnimatorConditionMode::NotEqual) {
        if (!ToInteger(*threshold, At(pointer, "threshold"), condition.intThreshold)) {
            return false;
        }
        // The float copy can be inexact for large values: 16777217 becomes 16777216. intThreshold
        // holds the exact number.
        condition.threshold = static_cast<float>(condition.intThreshold);
        return true;
    }
    // Greater and Less read a float even for an Int parameter, and intThreshold keeps its default.
    // The flag is not needed, as the key is known to be present.
    bool present = false;
    return GetNumber(entry, pointer, "threshold", condition.threshold, present);
}

// The tests run from left to right and stop at the first failure, so the parameters and names are
// complete before any layer is read. On false, parts may be partly filled and must be dropped.
bool GraphReader::Read(const Json& document, GraphParts& parts) {
    if (!ExpectObject(document, "") || !CheckKeys(document, "", {"parameters", "layers"}) ||
        !ReadParameters(document, parts) || !ReadStructure(document, parts)) {
        return false;
    }
    for (size_t l = 0; l < parts.layers.size(); ++l) {
        if (!ReadLayer(*_layerJson[l], _layerPointers[l], static_cast<int>(l), parts)) {
            return false;
        }
    }
    return true;
}

} // namespace

// Only a reference is kept, so the registry must outlive the loader.
AnimatorGraphLoader::AnimatorGraphLoader(const AnimatorBehaviourRegistry& registry) : _registry(registry) {}

// For failures before there is a document to read: it logs the message and returns a result that
// has no graph.
AnimatorGraphLoadResult AnimatorGraphLoader::Failed(std::string error) {
    Log::Error(error);
    AnimatorGraphLoadResult result;
    result.error = std::move(error);
    return result;
}

// The path itself becomes the name in messages, written with forward slashes on every platform.
AnimatorGraphLoadResult AnimatorGraphLoader::LoadFile(const std::filesystem::path& path) const {
    return LoadFile(path, path.generic_string());
}

// Opens path but reports under fileName, so messages can show another name than the one on disk.
AnimatorGraphLoadResult AnimatorGraphLoader::LoadFile(const std::filesystem::path& path,
                                                      std::string_view fileName) const {
    // Binary mode passes the bytes on without newline translation. An empty file opens normally
    // and is then refused by the JSON parser.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Failed(std::string(fileName) + ": cannot be read");
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), fileName);
}

AnimatorGraphLoadResult AnimatorGraphLoader::Parse(std::string_view text, std::string_view fileName) const {
    Json document;
    try {
        document = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        // "[json.exception.parse_error.101] parse error at line 2, column 7: ..." without the tag.
        std::string message = error.what();
        // Finding the tag's end first also proves that the message is not empty, which front()
        // requires. A message of another form is kept whole.
        if (const size_t tag = message.find("] "); tag != std::string::npos && message.front() == '[') {
            message = message.substr(tag + 2);
        }
        return Failed(std::string(fileName) + ": " + message);
    }
    return FromJson(document, fileName);
}

// Does the same as Read but also logs the error. Syntax errors do not come this way, since Parse
// reports them through Failed, so each problem is logged once.
AnimatorGraphLoadResult AnimatorGraphLoader::FromJson(const nlohmann::json& document,
                                                      std::string_view fileName) const {
    AnimatorGraphLoadResult result = Read(document, fileName);
    if (!result) {
        Log::Error(result.error);
    }
    return result;
}

// Leaves the log alone, so a caller such as AnimatorGraphAsset::ReadDocument can report the error
// in its own way. A new reader and new parts are made for each call, so nothing carries over from
// one document to the next.
AnimatorGraphLoadResult AnimatorGraphLoader::Read(const nlohmann::json& document,
                                                  std::string_view fileName) const {
    GraphParts parts;
    GraphReader reader(fileName, _registry);
    if (!reader.Read(document, parts)) {
        AnimatorGraphLoadResult failed;
        failed.error = reader.Error();
        return failed;
    }
    // Filled while this is still the only reference to the graph. The arrays move over whole and
    // keep their order, so the indices stored in them stay correct.
    auto graph = std::make_shared<AnimatorGraph>(std::string(fileName));
    graph->_parameters = std::move(parts.parameters);
    graph->_layers = std::move(parts.layers);
    graph->_states = std::move(parts.states);
    graph->_behaviours = std::move(parts.behaviours);
    AnimatorGraphLoadResult result;
    result.graph = std::move(graph);
    return result;
}

} // namespace Engine
