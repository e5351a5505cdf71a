#include "engine/input/recorded_input.h"

namespace Engine {

void InputRecorder::Poll(InputEvents& events, float unscaledDeltaTime) {
    const size_t before = events.Entries().size();
    if (_inner) {
        _inner->Poll(events, unscaledDeltaTime);
    }
    const auto& entries = events.Entries();
    if (entries.size() > before) {
        _frames.push_back({_polls, {entries.begin() + static_cast<std::ptrdiff_t>(before), entries.end()}});
    }
    ++_polls;
}

void InputPlayback::Poll(InputEvents& events, float) {
    // Frames are in poll order; one at an index already passed (a file out of order) is skipped.
    while (_next < _frames.size() && _frames[_next].frame < _polls) {
        ++_next;
    }
    if (_next < _frames.size() && _frames[_next].frame == _polls) {
        for (const InputEvents::Entry& entry : _frames[_next].entries) {
            events.Append(entry);
        }
        ++_next;
    }
    ++_polls;
}

} // namespace Engine
