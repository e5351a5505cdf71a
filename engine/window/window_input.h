#pragma once

#include "engine/core/vector2.h"
#include "engine/input/input_source.h"
#include "engine/input/key.h"

namespace Engine {

// The window's mouse and keyboard as an input source: the left button is the primary pointer. The window
// reports what happened in window pixels from the top-left corner; this source turns them into the
// engine's pixels from the bottom-left of the screen, in order, and hands them over at the next poll. The
// screen is the window unless it was given a size of its own (the window then shows it scaled).
class WindowInput : public IInputSource {
public:
    void SetWindowSize(int width, int height);
    // A screen of its own size; 0 x 0 follows the window.
    void SetScreenSize(int width, int height);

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
    int _windowWidth = 1;
    int _windowHeight = 1;
    int _screenWidth = 0;
    int _screenHeight = 0;
    bool _pointerDown = false;
    Vec2 _lastPosition;
    bool _held[static_cast<int>(Key::Count)] = {};
};

} // namespace Engine
