#pragma once

#include "engine/content/asset_database.h"
#include "engine/content/layer_settings.h"
#include "engine/scene/layers.h"

#include <array>
#include <filesystem>
#include <string>

namespace Lumberlane {

// Tree prefabs and level templates name their layers: the content's layer names apply while they load
// (and while a baked copy of a level lives), and the names from before come back afterwards.
class ContentLayerNames {
public:
    explicit ContentLayerNames(Engine::AssetDatabase& database) {
        for (int layer = 0; layer < Engine::Layers::Count; ++layer) {
            _names[static_cast<size_t>(layer)] = Engine::Layers::Name(layer);
        }
        if (std::filesystem::is_regular_file(database.Root() / "settings/layers.json")) {
            if (auto* layers = database.Load<Engine::LayerSettings>("settings/layers.json")) {
                layers->Apply();
            }
        }
    }
    ~ContentLayerNames() {
        for (int layer = 0; layer < Engine::Layers::Count; ++layer) {
            Engine::Layers::SetName(layer, _names[static_cast<size_t>(layer)]);
        }
    }
    ContentLayerNames(const ContentLayerNames&) = delete;
    ContentLayerNames& operator=(const ContentLayerNames&) = delete;

private:
    std::array<std::string, Engine::Layers::Count> _names;
};

} // namespace Lumberlane
