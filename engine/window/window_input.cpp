/*
 * Queues mouse and key changes as they are reported and hands them over, in order, at the next
 * Poll. The held flags filter the stream, so a press is queued only when the pointer or key was up
 * and a release only when it was down.
 */
#include "engine/window/window_input.h"

namespace Engine {

void WindowInput::SetWindowSize(int width, int height) {
    // At least 1, because ToScreen divides by it.
    _windowWidth = width > 0 ? width : 1;
    _windowHeight = height > 0 ? height : 1;
}

void WindowInput::SetScreenSize(int width, int height) {
    _screenWidth = width;
    _screenHeight = height;
}

Vec2 WindowInput::ToScreen(int x, int y) const {
    // The centre of the pixel: row 0 from the top spans height - 1 .. height from the bottom.
    const Vec2 window{static_cast<float>(x) + 0.5f, static_cast<float>(_windowHeight - y) - 0.5f};
    if (_screenWidth <= 0 || _screenHeight <= 0) {
        return window;
    }
    // In an 800 x 600 window with a 1600 x 1200 screen, pixel (10, 0) has its centre at (10.5,
    // 599.5) and becomes (21, 1199).
    return {window.x * static_cast<float>(_screenWidth) / static_cast<float>(_windowWidth),
            window.y * static_cast<float>(_screenHeight) / static_cast<float>(_windowHeight)};
}

void WindowInput::MouseDown(int x, int y) {
    _lastPosition = ToScreen(x, y);
    if (_pointerDown) {
        return;
    }
    _pointerDown = true;
    _pending.PointerDown(_lastPosition);
}

void WindowInput::MouseMove(int x, int y) {
    _lastPosition = ToScreen(x, y);
    _pending.PointerMove(_lastPosition);
}

void WindowInput::MouseUp(int x, int y) {
    _lastPosition = ToScreen(x, y);
    if (!_pointerDown) {
        return;
    }
    _pointerDown = false;
    _pending.PointerUp(_lastPosition);
}

void WindowInput::KeyDown(Key key) {
    if (key == Key::None || key == Key::Count) {
        return;
    }
    // Count is one past the end of the array, hence the check above.
    bool& held = _held[static_cast<int>(key)];
    if (!held) {
        held = true;
        _pending.KeyDown(key);
    }
}

void WindowInput::KeyUp(Key key) {
    if (key == Key::None || key == Key::Count) {
        return;
    }
    bool& held = _held[static_cast<int>(key)];
    if (held) {
        held = false;
        _pending.KeyUp(key);
    }
}

void WindowInput::ReleaseAll() {
    // No position comes with this call, so the last reported one is used. A real release that
    // arrives later is ignored.
    if (_pointerDown) {
        _pointerDown = false;
        _pending.PointerUp(_lastPosition);
    }
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        KeyUp(static_cast<Key>(k));
    }
}

void WindowInput::Poll(InputEvents& events, float) {
    for (const InputEvents::Entry& entry : _pending.Entries()) {
        events.Append(entry);
    }
    _pending.Clear();
}

} // namespace Engine
