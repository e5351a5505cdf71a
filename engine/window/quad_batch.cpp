/*
 * Gathers triangles on the CPU and draws them together until the transform or the texture changes.
 * Begin and SetTexture flush what was gathered under the old state before they replace it, and
 * Quad and Triangle only append. The caller must call Flush after the last shape, because the
 * destructor discards what is still waiting. Blending and depth testing are left as the caller set
 * them.
 */
#include "engine/window/quad_batch.h"

#include "engine/core/log.h"
#include "engine/window/gl.h"
#include "engine/window/shader_sources.h"

namespace Engine {

QuadBatch::QuadBatch() {
    std::string error;
    if (!_program.Build(QuadShader(), error)) {
        Log::Error(error);
    }
    _transformLocation = _program.Uniform("uTransform");
    _alphaOnlyLocation = _program.Uniform("uAlphaOnly");
    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glEnableVertexAttribArray(0);
    // A vertex is nine floats, 36 bytes: position at byte 0, uv at 12, colour at 20. The offsets
    // must follow the order of the fields in Vertex.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    // One white texel lets untextured shapes use the same shader: whatever the uv, the sample is 1
    // and the vertex colour comes through unchanged.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    _texture = _white;
}

QuadBatch::~QuadBatch() {
    glDeleteTextures(1, &_white);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void QuadBatch::Begin(const Mat4& transform) {
    // Must come first, as the waiting vertices belong to the previous transform.
    Flush();
    _transform = transform;
    _texture = _white;
    _alphaOnly = false;
}

// Texture 0 stands for the white texel. Setting the same pair again costs nothing, so ten quads
// sharing a texture still make one draw call.
void QuadBatch::SetTexture(unsigned texture, bool alphaOnly) {
    if (texture == 0) {
        texture = _white;
        alphaOnly = false;
    }
    if (texture != _texture || alphaOnly != _alphaOnly) {
        Flush();
        _texture = texture;
        _alphaOnly = alphaOnly;
    }
}

void QuadBatch::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float u0, float v0, float u1, float v1,
                     ColorRGBA color) {
    const Vertex va{a.x, a.y, a.z, u0, v0, color.r, color.g, color.b, color.a};
    const Vertex vb{b.x, b.y, b.z, u1, v0, color.r, color.g, color.b, color.a};
    const Vertex vc{c.x, c.y, c.z, u1, v1, color.r, color.g, color.b, color.a};
    const Vertex vd{d.x, d.y, d.z, u0, v1, color.r, color.g, color.b, color.a};
    // Two triangles, a b c and a c d, share the diagonal from a to c; both keep the corners'
    // winding.
    _vertices.insert(_vertices.end(), {va, vb, vc, va, vc, vd});
}

void QuadBatch::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    _vertices.insert(_vertices.end(), {a, b, c});
}

void QuadBatch::Flush() {
    if (_vertices.empty()) {
        return;
    }
    _program.Use();
    glUniformMatrix4fv(_transformLocation, 1, GL_FALSE, _transform.Data());
    glUniform1f(_alphaOnlyLocation, _alphaOnly ? 1.0f : 0.0f);
    // The shader's sampler is not assigned here and so keeps its default, unit 0, which is why the
    // texture goes there.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                 _vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    glBindVertexArray(0);
    // Emptied so nothing is drawn twice; the vector keeps its memory for the next batch.
    _vertices.clear();
}

} // namespace Engine
