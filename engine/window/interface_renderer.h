#pragma once

#include <filesystem>

namespace Engine {

class Scene;

// Draws the scene's interface: root canvases from the bottom up, each element in tree order.
class InterfaceRenderer {
public:
    InterfaceRenderer(Scene& scene, std::filesystem::path contentFolder);
    ~InterfaceRenderer();

    void Draw(int width, int height);

private:
    Scene& _scene;
    std::filesystem::path _contentFolder;
};

} // namespace Engine
