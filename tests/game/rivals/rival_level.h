/*
 * Gives rival tests a ready scene and three helpers to fill it. The constructor sets up what does
 * not depend on the test; a derived fixture or test then calls BuildCourse before AddTree, because
 * trees are parented to course, which is null until then. The helpers report a failed load through
 * gtest but still return null, so a caller can end up holding a null pointer.
 */
#pragma once
// The rivals' test ground: the shipped content (layers, rival and tree prefabs, channels, finders) on a
// flat course of three lanes with a navigation mesh, the pool and tree handlers of a race scene, and the
// shared routine runner the rival states pause on.

#include "engine/app/engine_types.h"
#include "engine/content/asset_database.h"
#include "engine/content/layer_settings.h"
#include "engine/content/type_registry.h"
#include "engine/navigation/navigation_world.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"
#include "game/character/enemy.h"
#include "game/composition/game_types.h"
#include "game/obstacles/obstacle.h"
#include "game/obstacles/obstacle_event_channel.h"
#include "game/obstacles/obstacles_manager.h"
#include "game/pool/pool_manager.h"
#include "game/utilities/coroutine_runner.h"
#include "test_scene.h"

#include <gtest/gtest.h>

#include <string>

namespace RivalTests {

class RivalLevel : public TestSupport::SceneTest {
protected:
    RivalLevel() {
        // Registration comes before the first load, since content names its component types by
        // string, as the course's "NavMeshSurface" does.
        Engine::RegisterEngineTypes(Engine::TypeRegistry::Shared());
        Game::RegisterGameTypes(Engine::TypeRegistry::Shared());
        if (auto* layers = assets.Load<Engine::LayerSettings>("settings/layers.json")) {
            layers->Apply();
        }
        channel =
            assets.Load<Gameplay::Obstacles::ObstacleEventChannel>("channels/obstacle_event_channel.json");
        Engine::Node* poolNode = GetScene().CreateNode("Pool");
        poolNode->AddComponent<Pool::PoolManager>()->freeContainer = GetScene().CreateNode("Free");
        // Unlike the pool, the manager is built in two steps, so its channel is already set when
        // CompleteBuild runs.
        Engine::Node* managerNode = GetScene().CreateNodeForBuild("Obstacles");
        managerNode->AddComponent<Gameplay::Obstacles::ObstaclesManager>()->obstacleEventChannel = channel;
        GetScene().CompleteBuild(managerNode);
        GetScene().CreateNode("Runner")->AddComponent<Utilities::CoroutineRunner>();
    }
    // The layer table is static and outlives the fixture, so it is put back for the tests that
    // follow.
    ~RivalLevel() override { Engine::Layers::ResetToDefaults(); }

    // A ground from z = -10 to z = length - 10 across all three lanes.
    Engine::Node* BuildCourse(float length = 60.0f, float width = 14.0f) {
        // The box is centred at z = length / 2 - 10: a length of 60 gives 20, so it spans -10 to
        // 50. Being 1 high and centred at y = -0.5, its top lies at y = 0, where the tests place
        // rivals and trees.
        const std::string level = R"({"nodes": [{"name": "Course",
            "components": [{"type": "NavMeshSurface", "fields": {"layerMask": ["Ground"], "agentRadius": 0.3,
                                                                 "cellSize": 0.1, "tileSize": 64}}],
            "children": [{"name": "Ground", "layer": "Ground", "position": [0, -0.5, )" +
                                  std::to_string(length / 2 - 10) + R"(],
                "components": [{"type": "BoxCollider", "fields": {"size": [)" +
                                  std::to_string(width) + R"(, 1, )" + std::to_string(length) +
                                  R"(]}}]}]}]})";
        assets.AddSource("levels/rival_course.json", level);
        course = assets.Instantiate("levels/rival_course.json", GetScene());
        EXPECT_NE(course, nullptr);
        return course;
    }

    // A shipped tree in a rival's lane, with the given full health when positive.
    Gameplay::Obstacles::Obstacle* AddTree(const Engine::Vec3& position, int fullHealth = 0,
                                           const char* prefab = "prefabs/trees/pine_tree.json") {
        Engine::Node* node =
            assets.Instantiate(prefab, GetScene(), course, position, Engine::Quat::Identity());
        auto* tree = node ? node->GetComponent<Gameplay::Obstacles::Obstacle>() : nullptr;
        // A non-fatal check, because gtest's ASSERT macros need a function returning void.
        EXPECT_NE(tree, nullptr);
        if (tree) {
            // Trees start out as the rivals'; a test that wants one for the player changes this
            // afterwards.
            tree->belongsTo = Gameplay::Obstacles::ObstacleAffiliation::Enemy;
            if (fullHealth > 0) {
                tree->Health()->max = fullHealth;
                // Reset follows the new maximum, so that the tree starts from it and not from the
                // prefab's value.
                tree->Health()->Reset();
            }
        }
        return tree;
    }

    Gameplay::Character::Enemy* SpawnRival(const Engine::Vec3& position,
                                           const char* prefab = "prefabs/racers/rival_bjorn.json") {
        Engine::Node* node = assets.Instantiate(prefab, GetScene());
        auto* rival = node ? node->GetComponent<Gameplay::Character::Enemy>() : nullptr;
        EXPECT_NE(rival, nullptr);
        if (rival) {
            rival->Place(position);
        }
        return rival;
    }

    // Initialised before the constructor body runs, which already loads from it.
    Engine::AssetDatabase assets{LUMBERLANE_SOURCE_DIR "/content"};
    Gameplay::Obstacles::ObstacleEventChannel* channel = nullptr;
    Engine::Node* course = nullptr;
};

} // namespace RivalTests
