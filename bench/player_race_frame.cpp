// One frame of a race in progress, the player's part: the shipped player held running and chopping by a
// scripted finger through a 150-tree level of three lanes, its sight-line search after every camera
// update, the tree fall handlers and the pool. Reports the frame's cost and its allocations per frame.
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
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/character/player.h"
#include "game/composition/game_types.h"
#include "game/input/input_handler.h"
#include "game/input/scripted_finger.h"
#include "game/obstacles/obstacle_event_channel.h"
#include "game/obstacles/obstacles_manager.h"
#include "game/pool/pool_manager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/heap_allocations.h"

namespace {

// Assembles a whole race in memory and times its scene ticks. LevelDocument writes the level as
// JSON, which RaceInProgress hands to its asset database and instantiates beside the pool,
// obstacle manager, input, player and camera. A scripted finger is pressed once and not released,
// so the player keeps going without further input. When the player has passed the trees, the
// benchmark replaces the race with a new one, warmed up in the same way. Input, the random
// generator and the type registry are shared by the whole process, which is why races must not
// overlap.
constexpr int kTreesPerLane = 50;
constexpr float kTreeSpacing = 6.0f;

// 50 trees in each of the three lanes, alternating pines and birches; the side lanes are the rivals'.
std::string LevelDocument() {
    std::string children;
    for (int lane = -1; lane <= 1; ++lane) {
        for (int i = 0; i < kTreesPerLane; ++i) {
            // Puts a comma before each entry except the first, as JSON allows none after the last.
            if (!children.empty()) {
                children += ",";
            }
            const std::string prefab = i % 2 == 0 ? "pine_tree" : "birch_tree";
            // Lanes -1 to 1 give names T0_0 to T2_49 and x positions -4, 0 and 4. Along z the
            // trees run from 5 to 5 + 49 * 6 = 299.
            children += R"({"name": "T)" + std::to_string(lane + 1) + "_" + std::to_string(i) +
                        R"(", "prefab": "prefabs/trees/)" + prefab + R"(.json", "position": [)" +
                        std::to_string(lane * 4) + ", 0, " + std::to_string(5.0f + i * kTreeSpacing) + "]";
            // Middle-lane trees keep the owner set in their prefab.
            if (lane != 0) {
                children += R"(, "overrides": [{"type": "Obstacle", "fields": {"belongsTo": "Enemy"}}])";
            }
            children += "}";
        }
    }
    return R"({"nodes": [{"name": "Level", "children": [)" + children + "]}]}";
}

class RaceInProgress {
public:
    RaceInProgress() {
        // Reseeding in the constructor makes each race start from the same random sequence,
        // including those built midway through a run.
        Engine::Random::Shared().Seed(Engine::Random::DefaultSeed);
        if (auto* layers = _assets.Load<Engine::LayerSettings>("settings/layers.json")) {
            layers->Apply();
        }
        // Clears input left from before, then installs the script ahead of creating the input
        // system and the handler that use it.
        Engine::Input::ResetState();
        Engine::Input::SetSource(_script);
        _scene.Service<Engine::InputSystem>();
        Engine::Node* poolNode = _scene.CreateNode("Pool");
        poolNode->AddComponent<Pool::PoolManager>()->freeContainer = _scene.CreateNode("Free");
        Engine::Node* managerNode = _scene.CreateNodeForBuild("Obstacles");
        // The channel is assigned between CreateNodeForBuild and CompleteBuild, so it is in place
        // when the build completes.
        managerNode->AddComponent<Gameplay::Obstacles::ObstaclesManager>()->obstacleEventChannel =
            _assets.Load<Gameplay::Obstacles::ObstacleEventChannel>("channels/obstacle_event_channel.json");
        _scene.CompleteBuild(managerNode);
        _scene.CreateNode("Input")->AddComponent<Controllers::InputHandler>();

        // Registers the generated text under a path, so it loads through the same Instantiate call
        // as the player's prefab.
        _assets.AddSource("levels/bench_150.json", LevelDocument());
        _assets.Instantiate("levels/bench_150.json", _scene);
        Engine::Node* playerNode = _assets.Instantiate("prefabs/racers/player.json", _scene);
        player = playerNode->GetComponent<Gameplay::Character::Player>();

        Engine::Node* cameraNode = _scene.CreateNode("Main Camera");
        cameraNode->SetTag("MainCamera");
        cameraNode->AddComponent<Engine::Camera>();
        cameraNode->AddComponent<Engine::CameraBrain>();
        auto* virtualCamera = _scene.CreateNode("RaceCamera")->AddComponent<Engine::VirtualCamera>();
        virtualCamera->SetBody(Engine::CameraBody::ThirdPersonFollow);
        virtualCamera->ThirdPersonFollow().shoulderOffset = {0, 1.0f, 0};
        virtualCamera->ThirdPersonFollow().cameraDistance = 3.5f;
        virtualCamera->SetFollow(playerNode->Find("CameraContainer/CameraPivot"));

        // The order matters: the game starts, one tick passes, the player is activated, another
        // tick passes, and only then does the finger go down.
        player->StartGame();
        _scene.Tick(0.02f);
        player->Activate();
        _scene.Tick(0.02f);
        Controllers::ScriptedFinger(_script).Press(Controllers::ScriptedFinger::ScreenPoint(0.5f, 0.5f));
    }
    ~RaceInProgress() {
        // The input source is global, so it is detached here and does not outlast this race.
        Engine::Input::SetSource(nullptr);
        Engine::Input::ResetState();
    }

    void Tick() { _scene.Tick(0.02f); }
    // The limit is 5 + 50 * 6 = 305, one spacing beyond the last tree at 299.
    bool PastTheLastTree() const { return player->Position().z > 5.0f + kTreesPerLane * kTreeSpacing; }

    Gameplay::Character::Player* player = nullptr;

private:
    // Members are destroyed in reverse order, so the scene goes first, while the assets and script
    // still exist.
    Engine::AssetDatabase _assets{std::string(LUMBERLANE_SOURCE_DIR) + "/content"};
    std::shared_ptr<Engine::ScriptedInput> _script = std::make_shared<Engine::ScriptedInput>();
    Engine::Scene _scene;
};

void BM_PlayerRaceFrame(benchmark::State& state) {
    Engine::RegisterEngineTypes(Engine::TypeRegistry::Shared());
    Game::RegisterGameTypes(Engine::TypeRegistry::Shared());
    Engine::Screen::SetSize(1080, 1920);
    auto race = std::make_unique<RaceInProgress>();
    // Warm-up: the first swings, the first felled tree and its pooled effect.
    for (int i = 0; i < 600; ++i) {
        race->Tick();
    }
    uint64_t allocations = 0;
    long frames = 0;
    for (auto _ : state) {
        // Counting around the tick alone keeps the allocations of rebuilding a race out of the
        // figure, just as the paused timer keeps out its time.
        const uint64_t before = Engine::HeapAllocations();
        race->Tick();
        allocations += Engine::HeapAllocations() - before;
        ++frames;
        if (race->PastTheLastTree()) {
            state.PauseTiming();
            // Assigning the new race directly would construct it before destroying the old one,
            // whose destructor would then remove the new finger from the global input.
            race.reset(); // before the next one installs its finger
            race = std::make_unique<RaceInProgress>();
            for (int i = 0; i < 600; ++i) {
                race->Tick();
            }
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(double(allocations) / double(frames));
    state.counters["player_z"] = race->player->Position().z;
}
// A fixed iteration count makes the five repetitions cover the same number of frames, 400 seconds
// of race each. Every repetition calls the function again with a fresh race, and only the
// aggregates are printed.
BENCHMARK(BM_PlayerRaceFrame)
    ->Iterations(20000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
