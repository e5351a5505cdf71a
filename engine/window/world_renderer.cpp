/*
 * Draws one frame of the scene with OpenGL from its main camera. Draw computes the camera
 * matrices, Gather turns the active renderers into sorted opaque and transparent lists, and
 * SetFrameUniforms loads what all meshes share. Then come the opaque items, the sky, the outlines,
 * the transparent items and the particles, in an order that relies on the depth left by the opaque
 * pass. The passes also share GL state, and each one puts back the depth writes and blending it
 * changed. All of it needs a current GL context.
 */
#include "engine/window/world_renderer.h"

#include "engine/camera/camera.h"
#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/window/gl.h"
#include "engine/window/shader_sources.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr int kTransparentQueue = 3000;
const int32_t kAlbedo = HashName("_AlbedoColor");
const int32_t kSkyTop = HashName("_TopColor");
const int32_t kSkyHorizon = HashName("_HorizonColor");

// Tries the albedo colour, then the material's general colour, and falls back to the colour stored
// in the mesh when there is no material or it has neither.
ColorRGBA SlotColor(const Material* material, ColorRGBA meshColor) {
    if (material == nullptr) {
        return meshColor;
    }
    if (material->HasColor(kAlbedo)) {
        return material->GetColor(kAlbedo);
    }
    if (material->HasColor(Material::ColorProperty)) {
        return material->Color();
    }
    return meshColor;
}

Mat4 NodeMatrix(const Node& node) {
    return Mat4::Placement(node.Position(), node.Rotation(), node.LossyScale());
}

// Rotates normals and scales them by the inverse of the node's scale, which keeps them
// perpendicular to surfaces stretched unevenly: a scale of (2, 1, 1) becomes (0.5, 1, 1). An axis
// flattened to almost zero gets 0 instead of a huge or infinite factor. The translation is left
// out because normals are directions.
Mat4 NormalMatrix(const Node& node) {
    const Vec3 s = node.LossyScale();
    auto inverse = [](float v) { return std::fabs(v) > 1e-6f ? 1.0f / v : 0.0f; };
    return Mat4::Placement(Vec3::Zero(), node.Rotation(), {inverse(s.x), inverse(s.y), inverse(s.z)});
}

Mat4 Projection(const Camera& camera, float aspect) {
    if (camera.Orthographic()) {
        return Mat4::Orthographic(camera.OrthographicSize(), aspect, camera.NearClipPlane(),
                                  camera.FarClipPlane());
    }
    return Mat4::Perspective(camera.FieldOfView(), aspect, camera.NearClipPlane(), camera.FarClipPlane());
}

} // namespace

WorldRenderer::WorldRenderer(Scene& scene, std::filesystem::path contentFolder, AssetDatabase* assets)
    : _scene(scene), _assets(assets), _meshes(std::move(contentFolder)) {
    std::string error;
    if (!_lit.Build(LitShader(), error) || !_sky.Build(SkyShader(), error)) {
        Log::Error(error);
    }
    // The sky triangle has no vertex attributes, but a core profile still refuses to draw without
    // a bound vertex array.
    glGenVertexArrays(1, &_emptyVertexArray);
}

WorldRenderer::~WorldRenderer() {
    glDeleteVertexArrays(1, &_emptyVertexArray);
}

// Starts from the fog colour for both results and replaces them as better sources turn up: the
// skybox material's own colours, or, if it has neither, those of the file named after it. A
// material with only a horizon colour gives a flat sky, since the top falls back to the horizon.
void WorldRenderer::SkyColors(ColorRGBA& top, ColorRGBA& horizon) {
    const RenderSettings& settings = _scene.Service<RenderSettings>();
    horizon = settings.FogColor();
    top = horizon;
    const Material* sky = settings.Skybox();
    if (sky == nullptr) {
        return;
    }
    if (!sky->HasColor(kSkyTop) && !sky->HasColor(kSkyHorizon) && _assets != nullptr) {
        // The game names its sky; the colours are the designer's material of that name.
        const std::string name = sky->Name();
        auto found = _skyFiles.find(name);
        if (found == _skyFiles.end()) {
            const std::string path = "materials/" + name + ".json";
            const Material* file = nullptr;
            if (std::filesystem::is_regular_file(_assets->Root() / path)) {
                file = _assets->Load<Material>(path);
            } else {
                Log::Warning("sky '" + name + "' has no colours and no file " + path +
                             ": drawn in the fog colour");
            }
            // A null result is stored too, so a missing file is looked up and warned about once
            // per name rather than every frame.
            found = _skyFiles.emplace(name, file).first;
        }
        if (found->second != nullptr) {
            sky = found->second;
        }
    }
    if (sky->HasColor(kSkyHorizon)) {
        horizon = sky->GetColor(kSkyHorizon);
    }
    top = sky->HasColor(kSkyTop) ? sky->GetColor(kSkyTop) : horizon;
}

// Runs after the opaque meshes, so pixels they cover fail the depth test and are not shaded as
// sky. The sky lies on the far plane, where its depth equals the cleared value; GL_LEQUAL lets it
// pass and GL_LESS would reject it. The caller turns face culling off first.
void WorldRenderer::DrawSky(const Camera& camera, int width, int height) {
    ColorRGBA top;
    ColorRGBA horizon;
    SkyColors(top, horizon);
    const Node& node = camera.GetNode();
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    const float tanHalf = std::tan(camera.FieldOfView() * 0.5f * 3.14159265f / 180.0f);
    // Right and up are scaled to half the view's extent at distance 1, so forward plus or minus
    // them reaches the screen edges. With a 60 degree field of view and an aspect of 2, up has
    // length 0.577 and right 1.155.
    const Vec3 right = node.Rotation() * Vec3::Right() * (tanHalf * aspect);
    const Vec3 up = node.Rotation() * Vec3::Up() * tanHalf;
    const Vec3 forward = node.Rotation() * Vec3::Forward();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    _sky.Use();
    glUniform3f(_sky.Uniform("uRight"), right.x, right.y, right.z);
    glUniform3f(_sky.Uniform("uUp"), up.x, up.y, up.z);
    glUniform3f(_sky.Uniform("uForward"), forward.x, forward.y, forward.z);
    glUniform4f(_sky.Uniform("uTop"), top.r, top.g, top.b, 1.0f);
    glUniform4f(_sky.Uniform("uHorizon"), horizon.r, horizon.g, horizon.b, 1.0f);
    glBindVertexArray(_emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

// Rebuilds both lists from scratch, with one item for each sub-mesh of each active renderer. The
// items point into meshes held by the mesh library, so those must stay in place until the
// transparent list has been drawn.
void WorldRenderer::Gather(const Camera& camera) {
    _opaque.clear();
    _transparent.clear();
    const Vec3 eye = camera.GetNode().Position();
    for (Renderer* renderer : _scene.FindComponents<Renderer>()) {
        if (!renderer->IsActiveAndEnabled()) {
            continue;
        }
        const GpuMesh& mesh = _meshes.Get(renderer->MeshName());
        const std::vector<Material*> materials = renderer->GetSharedMaterials();
        const Node& node = renderer->GetNode();
        const Mat4 model = NodeMatrix(node);
        const Mat4 normal = NormalMatrix(node);
        // Measured to the node's origin, so all parts of one renderer tie and the stable sorts
        // below keep them in sub-mesh order.
        const float distance = (node.Position() - eye).Magnitude();
        const Material* first = materials.empty() ? nullptr : materials[0];
        for (size_t i = 0; i < mesh.subMeshes.size(); ++i) {
            const GpuMesh::SubMesh& sub = mesh.subMeshes[i];
            const Material* material = i < materials.size() ? materials[i] : nullptr;
            ColorRGBA color = SlotColor(material, sub.color);
            // A part past the slots fades with the renderer's first material.
            const Material* governing = material != nullptr ? material : first;
            if (material == nullptr && first != nullptr) {
                // Only the alpha is borrowed; the part keeps its own mesh colour. With two slots
                // and three sub-meshes, the third takes its alpha and queue from slot 0, so the
                // whole model fades together.
                color.a = SlotColor(first, sub.color).a;
            }
            const int queue = governing != nullptr ? governing->RenderQueue() : Material::GeometryQueue;
            DrawItem item{&sub, model, normal, color, queue, distance};
            if (queue >= kTransparentQueue) {
                // A fully transparent part would change nothing on screen. Opaque items are kept
                // whatever their alpha, because DrawItems draws them with 1.
                if (color.a > 0.0f) {
                    _transparent.push_back(item);
                }
            } else {
                _opaque.push_back(item);
            }
        }
    }
    // Near to far inside a queue, so hidden pixels fail the depth test before they are shaded.
    std::stable_sort(_opaque.begin(), _opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.queue != b.queue ? a.queue < b.queue : a.distance < b.distance;
    });
    // Far to near inside a queue, because blending needs what lies behind to be drawn already. The
    // queue still comes first: a near item in queue 3000 is drawn before a far one in 3100.
    std::stable_sort(_transparent.begin(), _transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.queue != b.queue ? a.queue < b.queue : a.distance > b.distance;
    });
}

void WorldRenderer::SetFrameUniforms(const Camera& camera) {
    const RenderSettings& settings = _scene.Service<RenderSettings>();
    // glUniform calls act on the program in use, so this must come before them.
    _lit.Use();
    glUniformMatrix4fv(_lit.Uniform("uViewProjection"), 1, GL_FALSE, _viewProjection.Data());
    glUniform4f(_lit.Uniform("uViewDepth"), _viewDepth.At(2, 0), _viewDepth.At(2, 1), _viewDepth.At(2, 2),
                _viewDepth.At(2, 3));
    const ColorRGBA ambient = settings.AmbientLight();
    glUniform3f(_lit.Uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
    // With no active directional light the colour stays black, and this direction only keeps the
    // uniform a valid unit vector.
    Vec3 direction = Vec3{0.3f, -1.0f, 0.4f}.Normalized();
    ColorRGBA light = ColorRGBA::Black();
    for (Light* candidate : _scene.FindComponents<Light>()) {
        if (candidate->IsActiveAndEnabled() && candidate->Type() == LightType::Directional) {
            direction = candidate->GetNode().Forward();
            light = candidate->Color() * candidate->Intensity();
            break;
        }
    }
    glUniform3f(_lit.Uniform("uLightDirection"), direction.x, direction.y, direction.z);
    glUniform3f(_lit.Uniform("uLightColor"), light.r, light.g, light.b);
    // The numbers are a contract with the lit shader: 0 is no fog, 1 linear, 2 exponential, and 3
    // any other mode.
    int fogMode = 0;
    if (settings.Fog()) {
        fogMode = settings.GetFogMode() == FogMode::Linear        ? 1
                  : settings.GetFogMode() == FogMode::Exponential ? 2
                                                                  : 3;
    }
    glUniform1i(_lit.Uniform("uFogMode"), fogMode);
    const ColorRGBA fog = settings.FogColor();
    glUniform3f(_lit.Uniform("uFogColor"), fog.r, fog.g, fog.b);
    glUniform3f(_lit.Uniform("uFog"), settings.FogStartDistance(), settings.FogEndDistance(),
                settings.FogDensity());
    glUniform1f(_lit.Uniform("uOutlinePixels"), 0.0f);
    glUniform1f(_lit.Uniform("uUnlit"), 0.0f);
    (void)camera;
}

// Expects the lit program in use with its frame uniforms set, and the list already sorted.
// Transparent items are tested against depth but do not write it, so one of them cannot hide
// another drawn later.
void WorldRenderer::DrawItems(const std::vector<DrawItem>& items, bool transparent) {
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    const int model = _lit.Uniform("uModel");
    const int normal = _lit.Uniform("uNormalMatrix");
    const int color = _lit.Uniform("uColor");
    for (const DrawItem& item : items) {
        glUniformMatrix4fv(model, 1, GL_FALSE, item.model.Data());
        glUniformMatrix4fv(normal, 1, GL_FALSE, item.normal.Data());
        glUniform4f(color, item.color.r, item.color.g, item.color.b, transparent ? item.color.a : 1.0f);
        glBindVertexArray(item.subMesh->vertexArray);
        glDrawElements(GL_TRIANGLES, item.subMesh->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    // Depth writes must be back on before the next frame, since glClear leaves the depth buffer
    // untouched while they are off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws each shown outline in two passes over its targets. The first writes no colour and sets the
// stencil to 1 where a target is visible; the second draws the grown copy in the outline colour
// where the stencil is not 1, which leaves just the rim. Clearing the stencil for each outline
// keeps one outline's marks from cutting into another's rim.
void WorldRenderer::DrawOutlines(int width, int height) {
    const std::vector<Outline*> outlines = _scene.FindComponents<Outline>();
    if (outlines.empty()) {
        return;
    }
    glUniform2f(_lit.Uniform("uViewportSize"), static_cast<float>(width), static_cast<float>(height));
    glUniform1f(_lit.Uniform("uUnlit"), 1.0f);
    glEnable(GL_STENCIL_TEST);
    for (Outline* outline : outlines) {
        if (!outline->IsShown()) {
            continue;
        }
        // The targets mark the stencil; the grown copy is drawn only around them.
        glClear(GL_STENCIL_BUFFER_BIT);
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 0) {
                glStencilFunc(GL_ALWAYS, 1, 0xFF);
                // Replaces only where the depth test passes too. The targets are drawn ungrown
                // here, so an opaque one meets its own stored depth and passes through GL_LEQUAL,
                // while parts behind other geometry stay unmarked.
                glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                glUniform1f(_lit.Uniform("uOutlinePixels"), 0.0f);
            } else {
                glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                // The second pass also undoes the first one's colour mask; leaving between the two
                // would keep later drawing invisible.
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                // Widths below 1 are raised to 1 pixel.
                glUniform1f(_lit.Uniform("uOutlinePixels"), std::max(outline->Width(), 1.0f));
                const ColorRGBA c = outline->Color();
                glUniform4f(_lit.Uniform("uColor"), c.r, c.g, c.b, 1.0f);
            }
            glDepthMask(GL_FALSE);
            for (const Outline::Target& target : outline->Targets()) {
                Renderer* renderer = target.renderer.Get();
                // A target's renderer may be gone or switched off; the other targets are still
                // outlined.
                if (renderer == nullptr || !renderer->IsActiveAndEnabled()) {
                    continue;
                }
                const GpuMesh& mesh = _meshes.Get(renderer->MeshName());
                const Node& node = renderer->GetNode();
                const Vec3 center = mesh.Center();
                glUniform3f(_lit.Uniform("uOutlineCenter"), center.x, center.y, center.z);
                glUniformMatrix4fv(_lit.Uniform("uModel"), 1, GL_FALSE, NodeMatrix(node).Data());
                glUniformMatrix4fv(_lit.Uniform("uNormalMatrix"), 1, GL_FALSE, NormalMatrix(node).Data());
                // The outline goes around the whole model, whichever part it names.
                for (const GpuMesh::SubMesh& sub : mesh.subMeshes) {
                    glBindVertexArray(sub.vertexArray);
                    glDrawElements(GL_TRIANGLES, sub.indexCount, GL_UNSIGNED_INT, nullptr);
                }
            }
        }
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    // The transparent items use the same program next, so growth and flat colouring must be off
    // again. uColor needs no reset because DrawItems sets it for each item.
    glUniform1f(_lit.Uniform("uOutlinePixels"), 0.0f);
    glUniform1f(_lit.Uniform("uUnlit"), 0.0f);
}

// Keeps no state per particle: position, size and alpha are computed from the system's time alone,
// so the same time gives the same picture. The quads are spanned by the camera's right and up
// vectors, which turns them to face the view.
void WorldRenderer::DrawParticles(const Camera& camera) {
    const std::vector<ParticleSystem*> systems = _scene.FindComponents<ParticleSystem>();
    const Node& eye = camera.GetNode();
    const Vec3 right = eye.Rotation() * Vec3::Right();
    const Vec3 up = eye.Rotation() * Vec3::Up();
    _billboards.Begin(_viewProjection);
    constexpr int kParticles = 12;
    for (ParticleSystem* system : systems) {
        if (!system->IsActiveAndEnabled() || !system->IsAlive()) {
            continue;
        }
        const Node& node = system->GetNode();
        // The lower limit keeps the division and fmod below away from zero.
        const float lifetime = std::max(system->StartLifetime(), 0.05f);
        const float scale = node.LossyScale().x;
        const ColorRGBA start = system->StartColor();
        // Particles spread from the emitter along fixed directions over their lifetime; the picture
        // follows the system's playback time, so it freezes when paused and clears when stopped.
        const float age = std::fmod(system->Time(), lifetime) / lifetime;
        for (int i = 0; i < kParticles; ++i) {
            const float angle = static_cast<float>(i) * 2.3999632f;
            // 7 and 12 share no factor, so the 12 particles get 12 different rises, from 0.3 up to
            // about 0.94.
            const float rise = 0.3f + 0.7f * static_cast<float>((i * 7) % kParticles) / kParticles;
            // Spreads the particles evenly over the cycle. At an age of 0.75, particle 6 is at
            // 0.75 + 0.5, which wraps to 0.25; at scale 1 it has moved 0.3 times its direction,
            // its half size is 0.07 and it keeps 75% of its alpha.
            const float phase = std::fmod(age + static_cast<float>(i) / kParticles, 1.0f);
            const Vec3 direction{std::cos(angle), rise, std::sin(angle)};
            const Vec3 center = node.Position() + direction * (phase * 1.2f * scale);
            const float half = 0.08f * scale * (1.0f - 0.5f * phase);
            ColorRGBA color = start;
            // Alpha nears 0 as the phase nears 1, which hides the jump back to the emitter.
            color.a *= 1.0f - phase;
            const Vec3 r = right * half;
            const Vec3 u = up * half;
            _billboards.Quad(center - r - u, center + r - u, center + r + u, center - r + u, 0, 0, 1, 1,
                             color);
        }
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Without depth writes, overlapping quads blend instead of cutting each other out.
    glDepthMask(GL_FALSE);
    _billboards.Flush();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Expects the viewport to match width and height already, since they are used here only for the
// aspect and the outline size. Without a main camera the frame is just cleared to the horizon
// colour.
void WorldRenderer::Draw(int width, int height) {
    Camera* camera = Camera::Main(_scene);
    if (camera == nullptr) {
        ColorRGBA top;
        ColorRGBA horizon;
        SkyColors(top, horizon);
        glClearColor(horizon.r, horizon.g, horizon.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        return;
    }
    // The sky covers whatever the geometry leaves, so the colour needs no clearing.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    const Node& eye = camera->GetNode();
    _viewDepth = Mat4::View(eye.Position(), eye.Rotation());
    // Must be set before SetFrameUniforms and DrawParticles, which both read it.
    _viewProjection = Projection(*camera, aspect) * Mat4::View(eye.Position(), eye.Rotation());
    Gather(*camera);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    // The meshes wind their outward faces so that, seen through this left-handed view, they run clockwise.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    SetFrameUniforms(*camera);
    DrawItems(_opaque, false);
    // The sky triangle, the outlines and the billboards are drawn without culling, so their
    // winding does not matter; it comes back on only for the transparent meshes.
    glDisable(GL_CULL_FACE);
    DrawSky(*camera, width, height);
    // DrawSky switched programs, and both the outlines and the transparent items set uniforms of
    // the lit one. Its frame uniforms are kept, so they need not be sent again.
    _lit.Use();
    DrawOutlines(width, height);
    glEnable(GL_CULL_FACE);
    DrawItems(_transparent, true);
    glDisable(GL_CULL_FACE);
    DrawParticles(*camera);
    glDisable(GL_DEPTH_TEST);
}

} // namespace Engine
