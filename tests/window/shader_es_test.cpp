// The window's shaders keep to what a browser offers: each one compiles and links as GLSL ES 3.00 in an
// OpenGL ES 3.0 context (Mesa's), with only the version line swapped.
#include "engine/window/shader_program.h"
#include "engine/window/shader_sources.h"

#include <SDL.h>
#include <gtest/gtest.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

namespace {

// The ES context's own entry points (the desktop library's may dispatch elsewhere).
struct EsFunctions {
    // The pointers stay null until Load has run, so Load comes before Compile and before the
    // direct calls in the test.
    PFNGLCREATESHADERPROC createShader = nullptr;
    PFNGLSHADERSOURCEPROC shaderSource = nullptr;
    PFNGLCOMPILESHADERPROC compileShader = nullptr;
    PFNGLGETSHADERIVPROC getShaderiv = nullptr;
    PFNGLGETSHADERINFOLOGPROC getShaderInfoLog = nullptr;
    PFNGLCREATEPROGRAMPROC createProgram = nullptr;
    PFNGLATTACHSHADERPROC attachShader = nullptr;
    PFNGLLINKPROGRAMPROC linkProgram = nullptr;
    PFNGLGETPROGRAMIVPROC getProgramiv = nullptr;
    PFNGLGETPROGRAMINFOLOGPROC getProgramInfoLog = nullptr;
    PFNGLGETSTRINGPROC getString = nullptr;

    // Needs the ES context to be current already, since the names are looked up through SDL's GL
    // loader. One name that resolves to null makes the whole load fail, so the callers need no
    // null checks of their own.
    bool Load() {
        auto get = [](const char* name) { return SDL_GL_GetProcAddress(name); };
        createShader = reinterpret_cast<PFNGLCREATESHADERPROC>(get("glCreateShader"));
        shaderSource = reinterpret_cast<PFNGLSHADERSOURCEPROC>(get("glShaderSource"));
        compileShader = reinterpret_cast<PFNGLCOMPILESHADERPROC>(get("glCompileShader"));
        getShaderiv = reinterpret_cast<PFNGLGETSHADERIVPROC>(get("glGetShaderiv"));
        getShaderInfoLog = reinterpret_cast<PFNGLGETSHADERINFOLOGPROC>(get("glGetShaderInfoLog"));
        createProgram = reinterpret_cast<PFNGLCREATEPROGRAMPROC>(get("glCreateProgram"));
        attachShader = reinterpret_cast<PFNGLATTACHSHADERPROC>(get("glAttachShader"));
        linkProgram = reinterpret_cast<PFNGLLINKPROGRAMPROC>(get("glLinkProgram"));
        getProgramiv = reinterpret_cast<PFNGLGETPROGRAMIVPROC>(get("glGetProgramiv"));
        getProgramInfoLog = reinterpret_cast<PFNGLGETPROGRAMINFOLOGPROC>(get("glGetProgramInfoLog"));
        getString = reinterpret_cast<PFNGLGETSTRINGPROC>(get("glGetString"));
        return createShader && shaderSource && compileShader && getShaderiv && getShaderInfoLog &&
               createProgram && attachShader && linkProgram && getProgramiv && getProgramInfoLog && getString;
    }

    // The compiler's complaint, or empty when it compiled.
    std::string Compile(GLenum stage, std::string_view body, unsigned& shader) const {
        // GLSL ES takes a version directive only at the very start of the source, so the header
        // goes in front of the body within one string.
        const std::string text = std::string(Engine::ShaderProgram::EmbeddedHeader) + std::string(body);
        const char* chars = text.c_str();
        // The shader's name is handed out before the result is known, so the caller can attach it
        // even after a failed compile.
        shader = createShader(stage);
        // The null length array tells GL that the text ends at its terminating zero, which c_str()
        // supplies.
        shaderSource(shader, 1, &chars, nullptr);
        compileShader(shader);
        GLint ok = 0;
        getShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (ok) {
            return {};
        }
        // A longer log is cut to 2047 characters and the terminator.
        char log[2048] = {};
        getShaderInfoLog(shader, sizeof log, nullptr, log);
        // An empty result means success to the caller, so a failure with an empty log still has to
        // return some text.
        return log[0] != 0 ? log : "failed without a message";
    }
};

TEST(WindowShaders, EveryShaderCompilesAndLinksAsGlslEs300) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // SDL keeps these attributes for the whole process and reads them when it creates the window
    // and context. They are cleared of earlier settings here, then set before SDL_CreateWindow.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // Nothing is drawn; the small hidden window only gives the context something to belong to.
    SDL_Window* window = SDL_CreateWindow("es", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_GLContext context = SDL_GL_CreateContext(window);
    ASSERT_NE(context, nullptr) << SDL_GetError();
    EsFunctions gl;
    ASSERT_TRUE(gl.Load());
    const std::string version = reinterpret_cast<const char*>(gl.getString(GL_VERSION));
    // Accepts a later 3.x context too: "OpenGL ES 3.2" contains the searched text, and such a
    // context still compiles version 3.00 shaders.
    ASSERT_NE(version.find("OpenGL ES 3"), std::string::npos) << version;

    const std::vector<Engine::ShaderSource> shaders = Engine::AllShaders();
    // A fixed count keeps an empty list from passing with nothing compiled. Adding or removing a
    // shader means changing this number.
    ASSERT_EQ(shaders.size(), 3u);
    for (const Engine::ShaderSource& source : shaders) {
        unsigned vertex = 0, fragment = 0;
        // EXPECT lets the loop go on, so one run names every shader that fails.
        EXPECT_EQ(gl.Compile(GL_VERTEX_SHADER, source.vertex, vertex), "") << source.name << " vertex";
        EXPECT_EQ(gl.Compile(GL_FRAGMENT_SHADER, source.fragment, fragment), "")
            << source.name << " fragment";
        // Linking finds what two separate compiles cannot, such as a fragment input that no vertex
        // output matches.
        const unsigned program = gl.createProgram();
        gl.attachShader(program, vertex);
        gl.attachShader(program, fragment);
        gl.linkProgram(program);
        GLint linked = 0;
        gl.getProgramiv(program, GL_LINK_STATUS, &linked);
        char log[2048] = {};
        gl.getProgramInfoLog(program, sizeof log, nullptr, log);
        EXPECT_TRUE(linked) << source.name << ": " << log;
    }
    // The shader and program objects go with the context, which is deleted while its window still
    // exists.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    // Keeps the ES profile from reaching a window that a later test in this process creates.
    SDL_GL_ResetAttributes();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
