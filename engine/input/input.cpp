/*
 * Turns the events of one pluggable source into the pointer, key and axis state that the getters
 * read. Sample drives it: it clears the previous frame's edges, polls the source, applies the
 * entries in order and then derives the pointer delta. Everything lives in one shared state
 * object, so between two samples the getters keep giving the same answers unless ResetState runs.
 * Held flags, position and source axes carry over from sample to sample, while edges and
 * transitions last for one.
 */
#include "engine/input/input.h"

#include "engine/core/log.h"

#include <bitset>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Engine {

namespace {

constexpr size_t KeyCount = static_cast<size_t>(Key::Count);

struct InputState {
    std::shared_ptr<IInputSource> source;
    InputEvents events;

    bool held = false;
    bool wentDown = false;
    bool wentUp = false;
    Vec2 position;
    Vec2 frameDelta;
    std::vector<Input::PointerTransition> transitions;

    std::bitset<KeyCount> keysHeld;
    std::bitset<KeyCount> keysDown;
    std::bitset<KeyCount> keysUp;

    // Values sent by the source, kept until overwritten or reset. The transparent comparator lets
    // GetAxis search by string_view without building a string.
    std::map<std::string, float, std::less<>> sourceAxes;
    std::set<std::string, std::less<>> reportedUnknownAxes;
    bool cursorLocked = false;
};

InputState& State() {
    static InputState state;
    return state;
}

// Folds out-of-range keys onto index 0, which callers treat as no key, so a bad value can't index
// past the bitsets.
size_t KeyIndex(Key key) {
    const size_t index = static_cast<size_t>(key);
    return index < KeyCount ? index : 0;
}

void Apply(InputState& state, const InputEvents::Entry& entry) {
    using Kind = InputEvents::Kind;
    using Transition = Input::PointerTransition;
    switch (entry.kind) {
    case Kind::PointerDown:
        state.position = entry.position;
        if (state.held) {
            // A second press without a release: the pointer only moved.
            state.transitions.push_back({Transition::Kind::Move, entry.position});
        } else {
            state.held = true;
            // Edges are separate from held: a press and release within one poll leaves held false
            // but both wentDown and wentUp true, so a quick tap is still seen.
            state.wentDown = true;
            state.transitions.push_back({Transition::Kind::Down, entry.position});
        }
        break;
    case Kind::PointerMove:
        if (state.position != entry.position) {
            state.position = entry.position;
            state.transitions.push_back({Transition::Kind::Move, entry.position});
        }
        break;
    case Kind::PointerUp:
        // A release without a press is dropped whole, its position included.
        if (state.held) {
            state.position = entry.position;
            state.held = false;
            state.wentUp = true;
            state.transitions.push_back({Transition::Kind::Up, entry.position});
        }
        break;
    case Kind::KeyDown: {
        const size_t index = KeyIndex(entry.key);
        // Repeated KeyDown entries for a held key are ignored, so keysDown marks only the first
        // press.
        if (index != 0 && !state.keysHeld[index]) {
            state.keysHeld[index] = true;
            state.keysDown[index] = true;
        }
        break;
    }
    case Kind::KeyUp: {
        const size_t index = KeyIndex(entry.key);
        if (index != 0 && state.keysHeld[index]) {
            state.keysHeld[index] = false;
            state.keysUp[index] = true;
        }
        break;
    }
    case Kind::Axis:
        state.sourceAxes[entry.axis] = entry.value;
        break;
    }
}

// Two keys on the same side count once and opposite sides cancel: D with RightArrow gives 1, D
// with A gives 0.
float KeyAxis(const InputState& state, Key positiveA, Key positiveB, Key negativeA, Key negativeB) {
    float value = 0.0f;
    if (state.keysHeld[KeyIndex(positiveA)] || state.keysHeld[KeyIndex(positiveB)]) {
        value += 1.0f;
    }
    if (state.keysHeld[KeyIndex(negativeA)] || state.keysHeld[KeyIndex(negativeB)]) {
        value -= 1.0f;
    }
    return value;
}

} // namespace

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && State().wentDown;
}

bool Input::GetMouseButton(int button) {
    return button == 0 && State().held;
}

bool Input::GetMouseButtonUp(int button) {
    return button == 0 && State().wentUp;
}

Vec3 Input::MousePosition() {
    const Vec2 position = State().position;
    return {position.x, position.y, 0.0f};
}

Vec2 Input::MouseDelta() {
    return State().frameDelta;
}

bool Input::GetKeyDown(Key key) {
    const size_t index = KeyIndex(key);
    return index != 0 && State().keysDown[index];
}

bool Input::GetKey(Key key) {
    const size_t index = KeyIndex(key);
    return index != 0 && State().keysHeld[index];
}

bool Input::GetKeyUp(Key key) {
    const size_t index = KeyIndex(key);
    return index != 0 && State().keysUp[index];
}

float Input::GetAxis(std::string_view name) {
    InputState& state = State();
    // A source value wins over the built-in names below, even when it is 0.
    if (auto it = state.sourceAxes.find(name); it != state.sourceAxes.end()) {
        return it->second;
    }
    if (name == "Mouse X") {
        return state.frameDelta.x * MouseAxisScale;
    }
    if (name == "Mouse Y") {
        return state.frameDelta.y * MouseAxisScale;
    }
    if (name == "Horizontal") {
        return KeyAxis(state, Key::D, Key::RightArrow, Key::A, Key::LeftArrow);
    }
    if (name == "Vertical") {
        return KeyAxis(state, Key::W, Key::UpArrow, Key::S, Key::DownArrow);
    }
    // insert reports true only for a new name, so each unknown axis is logged once until
    // ResetState, not on every read.
    if (state.reportedUnknownAxes.insert(std::string(name)).second) {
        Log::Error("input axis '" + std::string(name) + "' is not defined; it reads 0");
    }
    return 0.0f;
}

// A view into the live list; the next Sample or ResetState invalidates it.
std::span<const Input::PointerTransition> Input::PointerTransitions() {
    return State().transitions;
}

// Held keys and button are left as they are, so they stay down until the new source releases them
// or ResetState runs.
void Input::SetSource(std::shared_ptr<IInputSource> source) {
    State().source = std::move(source);
}

IInputSource* Input::Source() {
    return State().source.get();
}

void Input::Sample(float unscaledDeltaTime) {
    InputState& state = State();
    state.wentDown = false;
    state.wentUp = false;
    state.keysDown.reset();
    state.keysUp.reset();
    state.transitions.clear();
    const Vec2 frameStart = state.position;
    if (state.source) {
        // Keep the source alive through its own poll even if it replaces itself.
        const std::shared_ptr<IInputSource> source = state.source;
        state.events.Clear();
        source->Poll(state.events, unscaledDeltaTime);
        for (const InputEvents::Entry& entry : state.events.Entries()) {
            Apply(state, entry);
        }
    }
    // Net movement over the whole poll: x going 10, 14, 11 gives 1, with the steps between kept in
    // the transitions.
    state.frameDelta = state.position - frameStart;
}

// Drops held input without raising up edges. The source stays installed.
void Input::ResetState() {
    InputState& state = State();
    state.held = false;
    state.wentDown = false;
    state.wentUp = false;
    state.position = {};
    state.frameDelta = {};
    state.transitions.clear();
    state.keysHeld.reset();
    state.keysDown.reset();
    state.keysUp.reset();
    state.sourceAxes.clear();
    state.reportedUnknownAxes.clear();
    state.cursorLocked = false;
}

void Input::SetCursorLocked(bool locked) {
    State().cursorLocked = locked;
}

bool Input::CursorLocked() {
    return State().cursorLocked;
}

} // namespace Engine
