#include "engine/render/render_settings.h"

#include "engine/render/material.h"

namespace Engine {

std::string RenderSettings::SkyboxName() const {
    return _skybox ? _skybox->Name() : std::string();
}

} // namespace Engine
