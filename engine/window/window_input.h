#pragma once

#include "engine/core/vector2.h"
#include "engine/input/input_source.h"
#include "engine/input/key.h"

namespace Engine {

// The window's mouse and keyboard as an input source: the left button is the primary pointer. The window
// reports what happened in window pixels from the top-left corner; this source turns them into the
// engine's pixels from the bottom-left of a screen of the given height, in order, and hands them over at
// the next poll.
class WindowInput : public IInputSource {
public:
    void SetScreenHeight(int height) { _screenHeight = height; }

    void MouseDown(int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(int x, int y);
    void KeyDown(Key key);
    void KeyUp(Key key);
    // Lifts a pointer that is down and every key held (the window lost focus, the overlay took the mouse).
    void ReleaseAll();

    bool PointerDown() const { return _pointerDown; }

    void Poll(InputEvents& events, float unscaledDeltaTime) override;

private:
    Vec2 ToScreen(int x, int y) const;

    InputEvents _pending;
    int _screenHeight = 1;
    bool _pointerDown = false;
    Vec2 _lastPosition;
    bool _held[static_cast<int>(Key::Count)] = {};
};

} // namespace Engine
