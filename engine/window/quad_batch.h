#pragma once

#include "engine/core/color.h"
#include "engine/core/vector3.h"
#include "engine/window/mat4.h"
#include "engine/window/shader_program.h"

#include <vector>

namespace Engine {

// Textured, tinted triangles gathered and drawn in one call per texture: interface quads in screen pixels
// and billboards in the world alike. An alpha-only texture (a font atlas) tints with its red channel as
// coverage.
class QuadBatch {
public:
    struct Vertex {
        float x, y, z;
        float u, v;
        float r, g, b, a;
    };

    QuadBatch();
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Starts gathering for a transform (clip = transform * position) and texture.
    void Begin(const Mat4& transform);
    void SetTexture(unsigned texture, bool alphaOnly);
    // Corners counter-clockwise from the one at uv (u0, v0).
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float u0, float v0, float u1, float v1, ColorRGBA color);
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void Flush();

    unsigned WhiteTexture() const { return _white; }

private:
    ShaderProgram _program;
    int _transformLocation = -1;
    int _alphaOnlyLocation = -1;
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _white = 0;
    unsigned _texture = 0;
    bool _alphaOnly = false;
    Mat4 _transform;
    std::vector<Vertex> _vertices;
};

} // namespace Engine
