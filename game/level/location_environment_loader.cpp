/*
 * Applies a location's look to the scene. The sky and fog colour go to the scene's shared render
 * settings, while the post-processing profile and the light values go to the two components
 * referenced by this one. If either reference is absent, an error is logged and the rest of the
 * look is still applied. Fog distances are not handled here.
 */
#include "game/level/location_environment_loader.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/post_process_volume.h"
#include "engine/render/render_settings.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

#include <memory>

namespace Level {

namespace {
// The render settings take a sky material; a location names its sky, so the material is made from the
// name here and nowhere else.
std::shared_ptr<Engine::Material> SkyMaterial(const std::string& skybox) {
    // An unnamed sky yields null, and Load still passes that to SetSkybox instead of skipping the
    // call.
    if (skybox.empty()) {
        return nullptr;
    }
    // Each load makes a new material, and no reference to it is kept here.
    return std::make_shared<Engine::Material>(skybox, "Skybox");
}
} // namespace

void LocationEnvironmentLoader::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("postProcessing", postProcessing);
    visitor.Field("light", light);
}

void LocationEnvironmentLoader::Load(const LocationEnvironmentSettings& settings) {
    if (Engine::PostProcessVolume* volume = postProcessing.Get()) {
        volume->SetProfile(settings.postProcessingProfile);
    } else {
        Engine::Log::Error(GetNode().Name() + ": LocationEnvironmentLoader has no post-processing volume");
    }
    Engine::RenderSettings& render = GetScene().Service<Engine::RenderSettings>();
    render.SetSkybox(SkyMaterial(settings.skybox));
    render.SetFogColor(settings.fogColor.ToColor());
    if (Engine::Light* main = light.Get()) {
        main->SetColor(settings.light.color.ToColor());
        main->SetIntensity(settings.light.intensity);
    } else {
        Engine::Log::Error(GetNode().Name() + ": LocationEnvironmentLoader has no main light");
    }
}

} // namespace Level
