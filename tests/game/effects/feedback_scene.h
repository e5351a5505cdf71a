/*
 * Sets up what hit effects need before a test adds its own prefabs: registered types, applied
 * layers, the two event channels and a PoolManager with a container for resting copies. Tests
 * raise events through obstacleChannel and unitChannel, then use ActiveCopies to see what appeared
 * under a parent node. The destructor undoes the layer change, which would otherwise outlive the
 * fixture.
 */
#pragma once
// The effects tests' scene: the shipped content (layers, channels, tree prefabs, the feedbacks prefab)
// loaded from the repository's content folder, with the pool a race scene has.

#include "engine/app/engine_types.h"
#include "engine/content/asset_database.h"
#include "engine/content/layer_settings.h"
#include "engine/content/type_registry.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "game/character/unit_event_channel.h"
#include "game/composition/game_types.h"
#include "game/obstacles/obstacle.h"
#include "game/obstacles/obstacle_event_channel.h"
#include "game/pool/pool_manager.h"

#include "test_scene.h"

#include <string>
#include <vector>

namespace EffectsTest {

class FeedbackScene : public TestSupport::SceneTest {
protected:
    FeedbackScene() {
        Engine::RegisterEngineTypes(Engine::TypeRegistry::Shared());
        Game::RegisterGameTypes(Engine::TypeRegistry::Shared());
        if (auto* layers = assets.Load<Engine::LayerSettings>("settings/layers.json")) {
            layers->Apply();
        }
        // These come from the same database that instantiates the prefabs, so a call made on them
        // in a test reaches the listeners inside those prefabs.
        obstacleChannel =
            assets.Load<Gameplay::Obstacles::ObstacleEventChannel>("channels/obstacle_event_channel.json");
        unitChannel = assets.Load<Gameplay::Character::UnitEventChannel>("settings/unit_event_channel.json");

        Engine::Node* poolNode = GetScene().CreateNode("Pool");
        free = GetScene().CreateNode("Free");
        pool = poolNode->AddComponent<Pool::PoolManager>();
        pool->freeContainer = free;
    }
    // Layers are shared by the whole process, so the names applied in the constructor are put back
    // for the tests that run after this one.
    ~FeedbackScene() override { Engine::Layers::ResetToDefaults(); }

    Engine::Node* Instantiate(const std::string& prefab, const Engine::Vec3& position = {}) {
        return assets.Instantiate(prefab, GetScene(), nullptr, position, Engine::Quat::Identity());
    }
    // The active children of parent named name (copies taken from the pool under it).
    static std::vector<Engine::Node*> ActiveCopies(const Engine::Node* parent, const std::string& name) {
        // Looks at direct children only and goes by ActiveSelf, so a switched-off copy is not
        // counted even if it still sits under parent.
        std::vector<Engine::Node*> found;
        for (Engine::Node* child : parent->Children()) {
            if (child->Name() == name && child->ActiveSelf()) {
                found.push_back(child);
            }
        }
        return found;
    }

    // The macro must expand to a string literal, since it is joined to the folder name by the
    // preprocessor's neighbouring-literal rule.
    Engine::AssetDatabase assets{LUMBERLANE_SOURCE_DIR "/content"};
    Gameplay::Obstacles::ObstacleEventChannel* obstacleChannel = nullptr;
    Gameplay::Character::UnitEventChannel* unitChannel = nullptr;
    Pool::PoolManager* pool = nullptr;
    Engine::Node* free = nullptr;
};

} // namespace EffectsTest
