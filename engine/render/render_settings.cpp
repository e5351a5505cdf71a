/*
 * Resolves the scene's sky from two sources: a material made in code wins over a content asset,
 * and setting the asset drops the former.
 */
#include "engine/render/render_settings.h"

#include "engine/render/material.h"

namespace Engine {

Material* RenderSettings::Skybox() const {
    return _skybox ? _skybox.get() : _skyboxAsset.Get();
}

void RenderSettings::SetSkyboxAsset(Material* material) {
    _skybox.reset();
    _skyboxAsset = material;
}

std::string RenderSettings::SkyboxName() const {
    const Material* sky = Skybox();
    return sky ? sky->Name() : std::string();
}

} // namespace Engine
