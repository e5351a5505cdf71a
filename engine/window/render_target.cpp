/*
 * Owns a framebuffer with a colour and a depth-stencil renderbuffer. Bind creates or resizes them
 * and directs drawing there; BlitToWindow and Read then use the stored size, so Bind has to come
 * first.
 */
#include "engine/window/render_target.h"

#include "engine/window/gl.h"

namespace Engine {

RenderTarget::~RenderTarget() {
    Release();
}

// Zeroing the names and the size makes a second call harmless and tells Bind to create everything
// again.
void RenderTarget::Release() {
    if (_framebuffer != 0) {
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteRenderbuffers(1, &_color);
        glDeleteRenderbuffers(1, &_depth);
    }
    _framebuffer = _color = _depth = 0;
    _width = _height = 0;
}

void RenderTarget::Bind(int width, int height) {
    // Storage is remade only when the size differs, so binding at the same size each frame keeps
    // the buffers and their contents.
    if (_framebuffer == 0 || width != _width || height != _height) {
        Release();
        _width = width;
        _height = height;
        glGenFramebuffers(1, &_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glGenRenderbuffers(1, &_color);
        glBindRenderbuffer(GL_RENDERBUFFER, _color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    // The viewport does not follow the framebuffer binding, so it is set on each call.
    glViewport(0, 0, width, height);
}

void RenderTarget::BlitToWindow(int windowWidth, int windowHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Stretches to fill the window without keeping proportions: 800x600 onto 1600x900 doubles the
    // width but grows the height by half.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Picture RenderTarget::Read() const {
    // Only the read binding changes, and it ends on the window's framebuffer; drawing continues
    // where it was.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    Picture picture = ReadFramebuffer(_width, _height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return picture;
}

} // namespace Engine
