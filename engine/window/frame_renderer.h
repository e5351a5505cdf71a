#pragma once

#include <filesystem>
#include <memory>

namespace Engine {

class Scene;
class WorldRenderer;
class InterfaceRenderer;

// Draws one frame of a scene into the bound framebuffer: the world from the main camera, then the
// interface's canvases over it.
class FrameRenderer {
public:
    FrameRenderer(Scene& scene, std::filesystem::path contentFolder);
    ~FrameRenderer();

    void Draw(int width, int height);

    WorldRenderer& World() { return *_world; }
    InterfaceRenderer& Interface() { return *_interface; }

private:
    Scene& _scene;
    std::unique_ptr<WorldRenderer> _world;
    std::unique_ptr<InterfaceRenderer> _interface;
};

} // namespace Engine
