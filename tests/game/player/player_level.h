#pragma once
// The player's test level: the shipped player and trees in three lanes ending at a finish line, the
// race camera following the player's camera pivot, touch input from a scripted finger, and the pool and
// tree handlers a race scene has.

#include "engine/app/engine_types.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/screen.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/asset_database.h"
#include "engine/content/layer_settings.h"
#include "engine/content/type_registry.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"
#include "game/character/player.h"
#include "game/composition/game_types.h"
#include "game/input/input_handler.h"
#include "game/input/scripted_finger.h"
#include "game/obstacles/obstacle.h"
#include "game/obstacles/obstacle_event_channel.h"
#include "game/obstacles/obstacles_manager.h"
#include "game/pool/pool_manager.h"

#include "test_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace PlayerTests {

// The player's lane (x = 0): a pine, a birch beside its standing spot that the pine's fall clears, a
// birch further on; the rivals' lanes (x = -4, +4) have their own trees. The finish is at z = 24.
constexpr float kFinishZ = 24.0f;
constexpr const char* kLevel = R"({"nodes": [{"name": "Level", "children": [
    {"name": "Pine", "prefab": "prefabs/trees/pine_tree.json", "position": [0, 0, 7]},
    {"name": "Beside", "prefab": "prefabs/trees/birch_tree.json", "position": [1.6, 0, 5.8]},
    {"name": "Birch", "prefab": "prefabs/trees/birch_tree.json", "position": [0, 0, 16]},
    {"name": "LeftPine", "prefab": "prefabs/trees/pine_tree.json", "position": [-4, 0, 7],
     "overrides": [{"type": "Obstacle", "fields": {"belongsTo": "Enemy"}}]},
    {"name": "LeftBirch", "prefab": "prefabs/trees/birch_tree.json", "position": [-4, 0, 16],
     "overrides": [{"type": "Obstacle", "fields": {"belongsTo": "Enemy"}}]},
    {"name": "RightPine", "prefab": "prefabs/trees/pine_tree.json", "position": [4, 0, 7],
     "overrides": [{"type": "Obstacle", "fields": {"belongsTo": "Enemy"}}]},
    {"name": "RightBirch", "prefab": "prefabs/trees/birch_tree.json", "position": [4, 0, 16],
     "overrides": [{"type": "Obstacle", "fields": {"belongsTo": "Enemy"}}]},
    {"name": "Finish", "position": [0, 0, 24]}
]}]})";

class PlayerLevel : public TestSupport::SceneTest {
protected:
    PlayerLevel() {
        Engine::RegisterEngineTypes(Engine::TypeRegistry::Shared());
        Game::RegisterGameTypes(Engine::TypeRegistry::Shared());
        if (auto* layers = assets.Load<Engine::LayerSettings>("settings/layers.json")) {
            layers->Apply();
        }
        Engine::Screen::SetSize(1080, 1920);
        Engine::Input::ResetState();
        Engine::Input::SetSource(script);
        channel =
            assets.Load<Gameplay::Obstacles::ObstacleEventChannel>("channels/obstacle_event_channel.json");
        AddSceneHandlers();
    }
    // Input sampling, touch events, the pool and the handler of felled trees.
    void AddSceneHandlers() {
        GetScene().Service<Engine::InputSystem>();
        Engine::Node* poolNode = GetScene().CreateNode("Pool");
        poolNode->AddComponent<Pool::PoolManager>()->freeContainer = GetScene().CreateNode("Free");
        Engine::Node* managerNode = GetScene().CreateNodeForBuild("Obstacles");
        managerNode->AddComponent<Gameplay::Obstacles::ObstaclesManager>()->obstacleEventChannel = channel;
        GetScene().CompleteBuild(managerNode);
        GetScene().CreateNode("Input")->AddComponent<Controllers::InputHandler>();
    }

    // The level document (kLevel or a test's own), the shipped player at the origin and the cameras.
    void Build(const char* levelDocument = kLevel) {
        const std::string path = "levels/player_test_" + std::to_string(_builds++) + ".json";
        assets.AddSource(path, levelDocument);
        level = assets.Instantiate(path, GetScene());
        Engine::Node* playerNode = assets.Instantiate("prefabs/racers/player.json", GetScene());
        player = playerNode ? playerNode->GetComponent<Gameplay::Character::Player>() : nullptr;

        Engine::Node* cameraNode = GetScene().CreateNode("Main Camera");
        cameraNode->SetTag("MainCamera");
        cameraNode->AddComponent<Engine::Camera>();
        cameraNode->AddComponent<Engine::CameraBrain>();
        Engine::Node* raceCamera = GetScene().CreateNode("RaceCamera");
        auto* virtualCamera = raceCamera->AddComponent<Engine::VirtualCamera>();
        virtualCamera->SetBody(Engine::CameraBody::ThirdPersonFollow);
        virtualCamera->ThirdPersonFollow().shoulderOffset = {0, 1.0f, 0};
        virtualCamera->ThirdPersonFollow().cameraDistance = 3.5f;
        virtualCamera->ThirdPersonFollow().damping = {0, 0, 0};
        if (player) {
            virtualCamera->SetFollow(playerNode->Find("CameraContainer/CameraPivot"));
        }
        ASSERT_NE(level, nullptr);
        ASSERT_NE(player, nullptr);
    }
    // A new scene and a new finger, with the shared random source seeded as at the start.
    void Rebuild(const char* levelDocument = kLevel) {
        ResetScene();
        Engine::Random::Shared().Seed(12345);
        Engine::Input::ResetState();
        script = std::make_shared<Engine::ScriptedInput>();
        Engine::Input::SetSource(script);
        finger = Controllers::ScriptedFinger(script);
        AddSceneHandlers();
        Build(levelDocument);
    }
    ~PlayerLevel() override {
        _scene.reset();
        Engine::Input::SetSource(nullptr);
        Engine::Input::ResetState();
        Engine::Screen::SetSize(Engine::Screen::DefaultWidth, Engine::Screen::DefaultHeight);
        Engine::Layers::ResetToDefaults();
    }

    // The game's lifecycle calls that bring a racer into the race: the start transition, then the race.
    void StartRace() {
        player->StartGame();
        Frame();
        player->Activate();
        Frame();
    }
    Gameplay::Obstacles::Obstacle* Tree(const char* name) const {
        return level->Find(name)->GetComponent<Gameplay::Obstacles::Obstacle>();
    }
    static Engine::Vec2 Centre() { return Controllers::ScriptedFinger::ScreenPoint(0.5f, 0.5f); }

    Engine::AssetDatabase assets{std::string(LUMBERLANE_SOURCE_DIR) + "/content"};
    std::shared_ptr<Engine::ScriptedInput> script = std::make_shared<Engine::ScriptedInput>();
    Controllers::ScriptedFinger finger{script};
    Gameplay::Obstacles::ObstacleEventChannel* channel = nullptr;
    Engine::Node* level = nullptr;
    Gameplay::Character::Player* player = nullptr;

private:
    int _builds = 0;
};

} // namespace PlayerTests
