#pragma once

#include "engine/content/asset.h"
#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"

namespace Engine {

class Scene;

// A designer's scene look (content type "RenderSettings"): fog on or off, its mode, colour, distances and
// density, the ambient light and the sky material. Apply writes all of it into a scene's RenderSettings.
//   {"type": "RenderSettings", "fields": {"fog": true, "fogMode": "Linear", "fogStartDistance": 20,
//    "fogEndDistance": 120, "skybox": "materials/sky_forest.json"}}
class RenderSettingsAsset : public Asset {
public:
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    ColorRGBA fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    float fogDensity = 0.01f;
    ColorRGBA ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    AssetRef<Material> skybox;

    void Apply(Scene& scene) const;

    void Reflect(FieldVisitor& visitor) override;
    // The linear fog must end no nearer than it starts.
    std::string Validate() const override;
};

} // namespace Engine
