#pragma once

#include "engine/window/shader_sources.h"

#include <string>
#include <string_view>

namespace Engine {

// A linked vertex and fragment shader. The sources carry no version line: the window adds
// "#version 330 core"; a browser build adds "#version 300 es" and a float precision instead, so the
// sources keep to what both languages share (in/out, layout locations on vertex inputs, one output).
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False with the compiler's or linker's message in `error`. The header is the version line (and
    // anything the language needs before the source).
    bool Build(const ShaderSource& source, std::string& error, std::string_view header = DesktopHeader);
    void Use() const;
    int Uniform(const char* name) const;
    unsigned Id() const { return _program; }

    static constexpr std::string_view DesktopHeader = "#version 330 core\n";
    static constexpr std::string_view EmbeddedHeader = "#version 300 es\nprecision highp float;\n";

private:
    unsigned _program = 0;
};

} // namespace Engine
