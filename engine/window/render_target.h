#pragma once

#include "engine/window/screenshot.h"

namespace Engine {

// An offscreen colour and depth buffer the game's frame is drawn into at the screen's size; shown by
// copying it onto the window, read back for screenshots whatever the window's size or visibility.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes the buffers (again, when the size changed) and draws into them from now on.
    void Bind(int width, int height);
    // Copies the picture onto the window's framebuffer, scaled to its size.
    void BlitToWindow(int windowWidth, int windowHeight) const;
    Picture Read() const;

    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    void Release();

    unsigned _framebuffer = 0;
    unsigned _color = 0;
    unsigned _depth = 0;
    int _width = 0;
    int _height = 0;
};

} // namespace Engine
