#pragma once

#include "engine/core/vector2.h"
#include "engine/input/key.h"

#include <string>
#include <vector>

namespace Engine {

// What an input source reports for one frame, in the order it happened. Positions are in screen pixels
// from the bottom-left corner.
class InputEvents {
public:
    enum class Kind : uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Axis };
    struct Entry {
        Kind kind = Kind::PointerMove;
        Vec2 position;
        Key key = Key::None;
        std::string axis;
        float value = 0.0f;

        static Entry Pointer(Kind kind, Vec2 position) {
            Entry entry;
            entry.kind = kind;
            entry.position = position;
            return entry;
        }
        static Entry ForKey(Kind kind, Key key) {
            Entry entry;
            entry.kind = kind;
            entry.key = key;
            return entry;
        }
        static Entry ForAxis(std::string name, float value) {
            Entry entry;
            entry.kind = Kind::Axis;
            entry.axis = std::move(name);
            entry.value = value;
            return entry;
        }
    };

    void PointerDown(Vec2 position) { Append(Entry::Pointer(Kind::PointerDown, position)); }
    void PointerMove(Vec2 position) { Append(Entry::Pointer(Kind::PointerMove, position)); }
    void PointerUp(Vec2 position) { Append(Entry::Pointer(Kind::PointerUp, position)); }
    void KeyDown(Key key) { Append(Entry::ForKey(Kind::KeyDown, key)); }
    void KeyUp(Key key) { Append(Entry::ForKey(Kind::KeyUp, key)); }
    // Sets a named axis to a value that holds until the source sets it again (a stick, a scripted axis).
    void SetAxis(std::string name, float value) { Append(Entry::ForAxis(std::move(name), value)); }
    void Append(Entry entry) { _entries.push_back(std::move(entry)); }

    const std::vector<Entry>& Entries() const { return _entries; }
    void Clear() { _entries.clear(); }

private:
    std::vector<Entry> _entries;
};

// A supplier of raw input: the window, or a script (tests, the bot player). Polled once per frame in the
// input phase with the frame's real length; it appends what happened since the previous poll.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    virtual void Poll(InputEvents& events, float unscaledDeltaTime) = 0;
};

} // namespace Engine
