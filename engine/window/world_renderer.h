#pragma once

#include <filesystem>

namespace Engine {

class Scene;

// Draws what the scene's render model holds, from the main camera: the sky, the renderers' meshes in their
// materials' colours lit by the main directional light and the ambient light, fogged as the render settings
// say; transparent queues after the opaque ones, back to front; outlines; particles as billboards.
class WorldRenderer {
public:
    WorldRenderer(Scene& scene, std::filesystem::path contentFolder);
    ~WorldRenderer();

    void Draw(int width, int height);

private:
    Scene& _scene;
    std::filesystem::path _contentFolder;
};

} // namespace Engine
