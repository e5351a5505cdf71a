/*
 * Holds a scene's look as content fields and copies it into the scene's RenderSettings service.
 * Apply overwrites each setting from the matching field, so later edits to the asset's fields need
 * another Apply to show.
 */
#include "engine/render/render_settings_asset.h"

#include "engine/content/field_visitor.h"
#include "engine/render/material.h"
#include "engine/scene/scene.h"

namespace Engine {

void RenderSettingsAsset::Reflect(FieldVisitor& visitor) {
    visitor.Field("fog", fog);
    visitor.Field("fogMode", fogMode);
    visitor.Field("fogColor", fogColor);
    visitor.Field("fogStartDistance", fogStartDistance).Min(0.0f);
    visitor.Field("fogEndDistance", fogEndDistance).Min(0.0f);
    visitor.Field("fogDensity", fogDensity).Min(0.0f);
    visitor.Field("ambientLight", ambientLight);
    visitor.Field("skybox", skybox);
}

std::string RenderSettingsAsset::Validate() const {
    // Checked whatever the fog mode: start 20 with end 10 fails even for exponential fog. Equal
    // distances pass.
    if (fogEndDistance < fogStartDistance) {
        return "fogEndDistance is nearer than fogStartDistance";
    }
    return {};
}

void RenderSettingsAsset::Apply(Scene& scene) const {
    RenderSettings& settings = scene.Service<RenderSettings>();
    settings.SetFog(fog);
    settings.SetFogMode(fogMode);
    settings.SetFogColor(fogColor);
    settings.SetFogStartDistance(fogStartDistance);
    settings.SetFogEndDistance(fogEndDistance);
    settings.SetFogDensity(fogDensity);
    settings.SetAmbientLight(ambientLight);
    // A null skybox clears the scene's sky, including one made in code.
    settings.SetSkyboxAsset(skybox.Get());
}

} // namespace Engine
