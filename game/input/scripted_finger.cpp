/*
 * Translates chained gesture calls into entries at numbered frames of the shared script. The frame
 * of the latest gesture is the common cursor: each call places its work after it and moves it on,
 * while the down flag decides whether a lift is needed first.
 */
#include "game/input/scripted_finger.h"

#include "engine/camera/screen.h"

#include <algorithm>

namespace Controllers {

ScriptedFinger::ScriptedFinger(std::shared_ptr<Engine::ScriptedInput> input) : _input(std::move(input)) {}

Engine::Vec2 ScriptedFinger::ScreenPoint(float x, float y) {
    return {x * static_cast<float>(Engine::Screen::Width()),
            y * static_cast<float>(Engine::Screen::Height())};
}

int64_t ScriptedFinger::NextFree() const {
    // If the last gesture is at frame 4 and 10 frames (0 to 9) have been polled, the result is 10.
    return std::max(_last + 1, static_cast<int64_t>(_input->FramesPolled()));
}

ScriptedFinger& ScriptedFinger::Press(Engine::Vec2 position) {
    if (_down) {
        // The lift takes a frame of its own: with the last gesture at 7, the release lands at 8
        // and the new press at 9.
        Lift();
    }
    _last = NextFree();
    _input->AtFrame(static_cast<uint64_t>(_last)).Press(position);
    _position = position;
    _down = true;
    return *this;
}

ScriptedFinger& ScriptedFinger::DragTo(Engine::Vec2 to, int frames) {
    frames = std::max(frames, 1);
    // The scripted drag starts from the script's last position (this finger's, as it owns the script)
    // and places its first step one frame after its cursor.
    const int64_t cursor = std::max<int64_t>(NextFree() - 1, 0);
    // With the cursor at 4 and 10 frames, the steps fill frames 5 to 14.
    _input->AtFrame(static_cast<uint64_t>(cursor)).DragTo(to, frames);
    _last = cursor + frames;
    _position = to;
    return *this;
}

ScriptedFinger& ScriptedFinger::Hold(int frames) {
    if (frames > 0) {
        // Nothing is scripted; only the cursor moves. If it lags behind playback, the wait counts
        // from the last played frame.
        _last = std::max(_last, static_cast<int64_t>(_input->FramesPolled()) - 1) + frames;
    }
    return *this;
}

ScriptedFinger& ScriptedFinger::Lift() {
    if (!_down) {
        return *this;
    }
    _last = NextFree();
    _input->AtFrame(static_cast<uint64_t>(_last)).Release(_position);
    _down = false;
    return *this;
}

ScriptedFinger& ScriptedFinger::Tap(Engine::Vec2 position) {
    if (_down) {
        Lift();
    }
    _last = NextFree();
    _input->AtFrame(static_cast<uint64_t>(_last)).Tap(position);
    _position = position;
    return *this;
}

} // namespace Controllers
