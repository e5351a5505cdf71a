#pragma once

#include <filesystem>
#include <memory>

namespace Engine {

class AssetDatabase;
class Scene;
class WorldRenderer;
class InterfaceRenderer;

// Draws one frame of a scene into the bound framebuffer: the world from the main camera, then the
// interface's canvases over it.
class FrameRenderer {
public:
    // `assets` (may be null) is the game's content database, for the designer files the picture reads.
    FrameRenderer(Scene& scene, std::filesystem::path contentFolder, AssetDatabase* assets);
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
