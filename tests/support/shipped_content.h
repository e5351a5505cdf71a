#pragma once

#include "engine/app/engine_types.h"
#include "engine/content/asset_database.h"
#include "engine/content/layer_settings.h"
#include "engine/content/type_registry.h"
#include "engine/scene/layers.h"
#include "game/composition/game_types.h"

#include <gtest/gtest.h>

#include <string>

namespace TestSupport {

// The game's content folder as the app loads it: every type registered and the layer names of
// settings/layers.json applied (restored to the defaults afterwards), so templates naming layers load.
class ShippedContent {
public:
    ShippedContent() {
        Engine::RegisterEngineTypes(Engine::TypeRegistry::Shared());
        Game::RegisterGameTypes(Engine::TypeRegistry::Shared());
        if (auto* layers = assets.Load<Engine::LayerSettings>("settings/layers.json")) {
            layers->Apply();
        } else {
            ADD_FAILURE() << "settings/layers.json did not load";
        }
    }
    ~ShippedContent() { Engine::Layers::ResetToDefaults(); }
    ShippedContent(const ShippedContent&) = delete;
    ShippedContent& operator=(const ShippedContent&) = delete;

    static std::string Folder() { return std::string(LUMBERLANE_SOURCE_DIR) + "/content"; }

    Engine::AssetDatabase assets{Folder()};
};

} // namespace TestSupport
