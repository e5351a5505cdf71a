/*
 * Compiles a vertex and a fragment shader and links them into the program that Use and Uniform
 * work on. Build has to succeed before either is useful; when it fails, the stage and the driver's
 * message end up in the error and no half-built program is kept.
 */
#include "engine/window/shader_program.h"

#include "engine/window/gl.h"

#include <vector>

namespace Engine {

namespace {

// Returns 0 on failure, with the compiler's log in error. The header goes in front because GLSL
// wants the version line before any other code.
unsigned Compile(GLenum stage, std::string_view header, std::string_view source, std::string& error) {
    const unsigned shader = glCreateShader(stage);
    const std::string text = std::string(header) + std::string(source);
    const char* chars = text.c_str();
    glShaderSource(shader, 1, &chars, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the closing zero. At least one zeroed char is kept, so an
        // empty log still reads as an empty string.
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

ShaderProgram::~ShaderProgram() {
    if (_program != 0) {
        glDeleteProgram(_program);
    }
}

bool ShaderProgram::Build(const ShaderSource& source, std::string& error, std::string_view header) {
    const std::string_view name = source.name;
    std::string problem;
    const unsigned vertex = Compile(GL_VERTEX_SHADER, header, source.vertex, problem);
    if (vertex == 0) {
        error = std::string(name) + " vertex shader: " + problem;
        return false;
    }
    const unsigned fragment = Compile(GL_FRAGMENT_SHADER, header, source.fragment, problem);
    if (fragment == 0) {
        // The vertex stage has already compiled and is not attached to a program yet, so it must
        // be freed here.
        glDeleteShader(vertex);
        error = std::string(name) + " fragment shader: " + problem;
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // Attached shaders are only marked for deletion and go away with the program, so this is right
    // whether or not the link succeeded.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(_program, sizeof log, nullptr, log);
        error = std::string(name) + " link: " + log;
        glDeleteProgram(_program);
        _program = 0;
        return false;
    }
    return true;
}

void ShaderProgram::Use() const {
    glUseProgram(_program);
}

// Gives -1 for a name the linked program does not use; OpenGL ignores values set at -1.
int ShaderProgram::Uniform(const char* name) const {
    return glGetUniformLocation(_program, name);
}

} // namespace Engine
