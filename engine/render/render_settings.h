#pragma once

#include "engine/content/enum_names.h"
#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_service.h"

#include <memory>
#include <string>

namespace Engine {

class Material;

enum class FogMode { Linear, Exponential, ExponentialSquared };
ENGINE_ENUM_NAMES(FogMode, Linear, Exponential, ExponentialSquared)

// The scene-wide look: fog, ambient light and sky. Reach it with scene.Service<RenderSettings>().
class RenderSettings : public SceneService {
public:
    explicit RenderSettings(Scene& scene) : SceneService(scene) {}

    bool Fog() const { return _fog; }
    void SetFog(bool enabled) { _fog = enabled; }
    ColorRGBA FogColor() const { return _fogColor; }
    void SetFogColor(ColorRGBA color) { _fogColor = color; }
    FogMode GetFogMode() const { return _fogMode; }
    void SetFogMode(FogMode mode) { _fogMode = mode; }
    // Linear fog starts at this distance from the camera and is full at the end distance.
    float FogStartDistance() const { return _fogStart; }
    void SetFogStartDistance(float distance) { _fogStart = distance; }
    float FogEndDistance() const { return _fogEnd; }
    void SetFogEndDistance(float distance) { _fogEnd = distance; }
    float FogDensity() const { return _fogDensity; }
    void SetFogDensity(float density) { _fogDensity = density; }

    ColorRGBA AmbientLight() const { return _ambient; }
    void SetAmbientLight(ColorRGBA color) { _ambient = color; }

    Material* Skybox() const;
    // A material made in code, kept alive here.
    void SetSkybox(std::shared_ptr<Material> material) {
        _skybox = std::move(material);
        _skyboxAsset.Reset();
    }
    // A material asset from content, owned by the asset database (null clears the sky).
    void SetSkyboxAsset(Material* material);
    // The sky material's name, empty without a sky.
    std::string SkyboxName() const;

private:
    bool _fog = false;
    ColorRGBA _fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode _fogMode = FogMode::Linear;
    float _fogStart = 0.0f;
    float _fogEnd = 300.0f;
    float _fogDensity = 0.01f;
    ColorRGBA _ambient{0.2f, 0.2f, 0.2f, 1.0f};
    std::shared_ptr<Material> _skybox;
    Ref<Material> _skyboxAsset;
};

} // namespace Engine
