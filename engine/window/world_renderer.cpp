#include "engine/window/world_renderer.h"

#include "engine/render/render_settings.h"
#include "engine/scene/scene.h"
#include "engine/window/gl.h"

namespace Engine {

WorldRenderer::WorldRenderer(Scene& scene, std::filesystem::path contentFolder)
    : _scene(scene), _contentFolder(std::move(contentFolder)) {}

WorldRenderer::~WorldRenderer() = default;

void WorldRenderer::Draw(int, int) {
    const ColorRGBA sky = _scene.Service<RenderSettings>().FogColor();
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

} // namespace Engine
