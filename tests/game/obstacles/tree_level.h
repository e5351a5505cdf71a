/*
 * Builds the scene that the obstacle tests share and offers a helper for adding shipped trees to
 * it. The constructor registers the component types first, then loads the layers and the event
 * channel, and last creates the pool and the obstacle manager that respond to trees.
 */
#pragma once
// The obstacle tests' scene: the shipped content (layers, tree prefabs, channel, finders) loaded from the
// repository's content folder, with the pool and the tree handlers a race scene has.

#include "engine/app/engine_types.h"
#include "engine/content/asset_database.h"
#include "engine/content/layer_settings.h"
#include "engine/content/type_registry.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "game/composition/game_types.h"
#include "game/obstacles/obstacle.h"
#include "game/obstacles/obstacle_event_channel.h"
#include "game/obstacles/obstacles_manager.h"
#include "game/pool/pool_manager.h"

#include "test_scene.h"

#include <string>

namespace ObstacleTests {

constexpr const char* kChannelPath = "channels/obstacle_event_channel.json";

class TreeScene : public TestSupport::SceneTest {
protected:
    TreeScene() {
        Engine::RegisterEngineTypes(Engine::TypeRegistry::Shared());
        Game::RegisterGameTypes(Engine::TypeRegistry::Shared());
        // Layers are applied before any tree is instantiated.
        if (auto* layers = assets.Load<Engine::LayerSettings>("settings/layers.json")) {
            layers->Apply();
        }
        channel = assets.Load<Gameplay::Obstacles::ObstacleEventChannel>(kChannelPath);

        Engine::Node* poolNode = GetScene().CreateNode("Pool");
        Engine::Node* free = GetScene().CreateNode("Free");
        poolNode->AddComponent<Pool::PoolManager>()->freeContainer = free;
        Engine::Node* managerNode = GetScene().CreateNodeForBuild("Obstacles");
        // The channel is assigned between creating the node and completing it, so the manager has
        // it when the build finishes.
        managerNode->AddComponent<Gameplay::Obstacles::ObstaclesManager>()->obstacleEventChannel = channel;
        GetScene().CompleteBuild(managerNode);
    }
    // Layer settings are global, so they are put back to keep one test's layers out of the next.
    ~TreeScene() override { Engine::Layers::ResetToDefaults(); }

    // Returns null when the prefab cannot be instantiated, so callers can assert on the result.
    Gameplay::Obstacles::Obstacle* AddTree(const std::string& prefab, const Engine::Vec3& position,
                                           Engine::Node* parent = nullptr) {
        Engine::Node* node = assets.Instantiate("prefabs/trees/" + prefab + ".json", GetScene(), parent,
                                                position, Engine::Quat::Identity());
        return node ? node->GetComponent<Gameplay::Obstacles::Obstacle>() : nullptr;
    }

    Engine::AssetDatabase assets{LUMBERLANE_SOURCE_DIR "/content"};
    Gameplay::Obstacles::ObstacleEventChannel* channel = nullptr;
};

} // namespace ObstacleTests
