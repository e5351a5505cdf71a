#include "engine/window/interface_renderer.h"

#include "engine/scene/scene.h"

namespace Engine {

InterfaceRenderer::InterfaceRenderer(Scene& scene, std::filesystem::path contentFolder)
    : _scene(scene), _contentFolder(std::move(contentFolder)) {}

InterfaceRenderer::~InterfaceRenderer() = default;

void InterfaceRenderer::Draw(int, int) {}

} // namespace Engine
