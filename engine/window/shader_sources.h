#pragma once

#include <string_view>
#include <vector>

namespace Engine {

// The source of one shader program, without a version line (see ShaderProgram).
struct ShaderSource {
    std::string_view name;
    std::string_view vertex;
    std::string_view fragment;
};

// Meshes: lit by the main light and ambient at the corners, fogged by view depth, optionally grown into
// an outline.
ShaderSource LitShader();
// The sky's gradient on the far plane.
ShaderSource SkyShader();
// Textured, tinted triangles: the interface and billboards.
ShaderSource QuadShader();
// Every program the window draws with.
std::vector<ShaderSource> AllShaders();

} // namespace Engine
