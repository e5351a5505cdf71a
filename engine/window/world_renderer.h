#pragma once

#include "engine/core/color.h"
#include "engine/window/mat4.h"
#include "engine/window/mesh_library.h"
#include "engine/window/quad_batch.h"
#include "engine/window/shader_program.h"

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class AssetDatabase;
class Camera;
class Material;
class Renderer;
class Scene;

// Draws what the scene's render model holds, from the main camera: the sky from the sky material's
// colours; the renderers' meshes, sub-mesh i in the colour of material slot i ("_AlbedoColor", else
// "_Color"), lit by the first directional light and the ambient light and fogged as the render settings
// say; queues from 3000 up after the rest, back to front and blended; outlines around their targets;
// particle systems as billboards in their start colour.
class WorldRenderer {
public:
    // `assets` (may be null) is where a sky material without colours finds its designer file,
    // materials/<sky name>.json.
    WorldRenderer(Scene& scene, std::filesystem::path contentFolder, AssetDatabase* assets);
    ~WorldRenderer();

    void Draw(int width, int height);

    // The colours the sky is drawn with now: towards the top and at the horizon.
    void SkyColors(ColorRGBA& top, ColorRGBA& horizon);
    MeshLibrary& Meshes() { return _meshes; }

private:
    struct DrawItem {
        const GpuMesh::SubMesh* subMesh;
        Mat4 model;
        Mat4 normal;
        ColorRGBA color;
        int queue;
        float distance;
    };

    void DrawSky(const Camera& camera, int width, int height);
    void Gather(const Camera& camera);
    void DrawItems(const std::vector<DrawItem>& items, bool transparent);
    void DrawOutlines(int width, int height);
    void DrawParticles(const Camera& camera);
    void SetFrameUniforms(const Camera& camera);

    Scene& _scene;
    AssetDatabase* _assets;
    MeshLibrary _meshes;
    ShaderProgram _lit;
    ShaderProgram _sky;
    QuadBatch _billboards;
    unsigned _emptyVertexArray = 0;
    Mat4 _viewProjection;
    // The view, whose third row gives a world point's depth in front of the camera.
    Mat4 _viewDepth;
    std::vector<DrawItem> _opaque;
    std::vector<DrawItem> _transparent;
    std::unordered_map<std::string, const Material*> _skyFiles;
};

} // namespace Engine
