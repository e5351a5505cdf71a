/*
 * Queues scripted input and plays it back. The building calls stamp each entry with the current
 * cursor, a frame or a time, and Poll passes the due entries to the caller's event list and then
 * drops them. The cursor and the last scripted pointer position change only while building, the
 * poll count and elapsed time only in Poll, so building can go on between polls.
 */
#include "engine/input/scripted_input.h"

#include "engine/core/log.h"

#include <vector>

namespace Engine {

namespace {
// A time placed at a sum of frame lengths should play on that frame despite rounding of the sum.
constexpr double TimeTolerance = 1e-7;
} // namespace

ScriptedInput& ScriptedInput::AtFrame(uint64_t frame) {
    _cursorIsTime = false;
    _cursorFrame = frame;
    return *this;
}

ScriptedInput& ScriptedInput::AtTime(double seconds) {
    _cursorIsTime = true;
    _cursorTime = seconds;
    return *this;
}

ScriptedInput& ScriptedInput::Wait(uint64_t frames) {
    if (_cursorIsTime) {
        Log::Error("scripted input: Wait(frames) needs a frame cursor; the cursor stays at a time");
        return *this;
    }
    _cursorFrame += frames;
    return *this;
}

ScriptedInput& ScriptedInput::Add(InputEvents::Entry entry) {
    _actions.push_back({_cursorIsTime, _cursorFrame, _cursorTime, std::move(entry)});
    return *this;
}

ScriptedInput& ScriptedInput::Press(Vec2 position) {
    _scriptedPosition = position;
    return Add(InputEvents::Entry::Pointer(InputEvents::Kind::PointerDown, position));
}

ScriptedInput& ScriptedInput::MoveTo(Vec2 position) {
    _scriptedPosition = position;
    return Add(InputEvents::Entry::Pointer(InputEvents::Kind::PointerMove, position));
}

ScriptedInput& ScriptedInput::Release() {
    return Add(InputEvents::Entry::Pointer(InputEvents::Kind::PointerUp, _scriptedPosition));
}

ScriptedInput& ScriptedInput::Release(Vec2 position) {
    _scriptedPosition = position;
    return Add(InputEvents::Entry::Pointer(InputEvents::Kind::PointerUp, position));
}

ScriptedInput& ScriptedInput::Tap(Vec2 position) {
    Press(position);
    return Release(position);
}

ScriptedInput& ScriptedInput::DragTo(Vec2 to, int frames) {
    // With frames below 1 the move lands on the current cursor, which does not advance.
    if (_cursorIsTime || frames < 1) {
        if (_cursorIsTime) {
            Log::Error("scripted input: DragTo needs a frame cursor; moving in one step");
        }
        return MoveTo(to);
    }
    // Copied first because each MoveTo overwrites _scriptedPosition. From (100, 200) to (300, 200)
    // in 4 frames with the cursor at 2, the moves fall on frames 3 to 6 at x = 150, 200, 250 and
    // 300.
    const Vec2 from = _scriptedPosition;
    for (int step = 1; step <= frames; ++step) {
        ++_cursorFrame;
        const float t = static_cast<float>(step) / static_cast<float>(frames);
        MoveTo(step == frames ? to : Vec2::LerpUnclamped(from, to, t));
    }
    return *this;
}

ScriptedInput& ScriptedInput::KeyDown(Key key) {
    return Add(InputEvents::Entry::ForKey(InputEvents::Kind::KeyDown, key));
}

ScriptedInput& ScriptedInput::KeyUp(Key key) {
    return Add(InputEvents::Entry::ForKey(InputEvents::Kind::KeyUp, key));
}

ScriptedInput& ScriptedInput::SetAxis(std::string name, float value) {
    return Add(InputEvents::Entry::ForAxis(std::move(name), value));
}

void ScriptedInput::Poll(InputEvents& events, float unscaledDeltaTime) {
    // The first poll is time zero, so its frame length is not counted: with frames of 0.5 s, the
    // first three polls see 0, 0.5 and 1.
    if (_polls > 0) {
        _elapsed += unscaledDeltaTime;
    }
    const uint64_t frame = _polls;
    for (Action& action : _actions) {
        if (action.played) {
            continue;
        }
        // Comparing with <= instead of equality lets an action added after its moment still play.
        const bool due = action.atTime ? action.time <= _elapsed + TimeTolerance : action.frame <= frame;
        if (due) {
            // Only marked here, since erasing inside the loop would invalidate its iterators.
            action.played = true;
            events.Append(action.entry);
        }
    }
    // A long bot run keeps adding actions: drop the ones that have played.
    std::erase_if(_actions, [](const Action& action) { return action.played; });
    ++_polls;
}

size_t ScriptedInput::PendingCount() const {
    return _actions.size();
}

} // namespace Engine
