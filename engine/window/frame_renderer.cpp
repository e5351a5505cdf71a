/*
 * Draws the world before the interface, because the interface turns depth testing off and blends
 * over the colours already in the framebuffer.
 */
#include "engine/window/frame_renderer.h"

#include "engine/window/interface_renderer.h"
#include "engine/window/world_renderer.h"

namespace Engine {

FrameRenderer::FrameRenderer(Scene& scene, std::filesystem::path contentFolder, AssetDatabase* assets)
    : _scene(scene), _world(std::make_unique<WorldRenderer>(scene, contentFolder, assets)),
      _interface(std::make_unique<InterfaceRenderer>(scene, contentFolder)) {}

// Defined here because the unique_ptr members need the complete renderer types, which the header
// only declares.
FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::Draw(int width, int height) {
    _world->Draw(width, height);
    _interface->Draw(width, height);
}

} // namespace Engine
