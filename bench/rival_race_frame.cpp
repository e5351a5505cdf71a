// The rivals' share of a race frame: both shipped rivals running their whole loop (finding the row
// ahead, walking on the navigation mesh, swinging, pausing) in a level of 150 shipped trees that carve
// the mesh, with the progress update the race state does each frame. The frame is measured once the race
// has settled, over a fixed stretch of the race, and counts the allocations it makes.
#include "engine/app/engine_types.h"
#include "engine/content/asset_database.h"
#include "engine/content/layer_settings.h"
#include "engine/content/type_registry.h"
#include "engine/core/random.h"
#include "engine/navigation/navigation_world.h"
#include "engine/scene/scene.h"
#include "game/character/enemy.h"
#include "game/character/enemy_behaviour_ai_pattern.h"
#include "game/character/units_progression_calculator.h"
#include "game/composition/game_types.h"
#include "game/obstacles/obstacle.h"
#include "game/obstacles/obstacle_event_channel.h"
#include "game/obstacles/obstacles_manager.h"
#include "game/pool/pool_manager.h"
#include "game/utilities/coroutine_runner.h"

#include <benchmark/benchmark.h>

#include "engine/core/heap_allocations.h"

#include <string>

namespace {

// Builds a complete race level in code, runs it until the race is under way, then times single
// frames of it. RivalRaceLevel's constructor does all the setup in a fixed order: types, random
// seed and layers first, then the pool and obstacle services, the course and its trees, and last
// the rivals and the progress calculator. Its Frame method is the unit of work, used both for
// settling and for measuring. The constants here fix the course's layout, and the trees, the
// ground and the finish are all placed from them.
constexpr int kRows = 50;
constexpr float kLaneX[3] = {-4.0f, 0.0f, 4.0f};
constexpr float kFirstRowZ = 6.0f;
constexpr float kRowSpacing = 4.0f;
// 6 + 4 * 50 = 206, one row spacing beyond the last row of trees, which stands at 6 + 4 * 49 =
// 202.
constexpr float kFinishZ = kFirstRowZ + kRowSpacing * kRows;

struct RivalRaceLevel {
    // Declared before the scene so that it is destroyed after it: the assets outlive the nodes
    // instantiated from them.
    Engine::AssetDatabase assets{LUMBERLANE_SOURCE_DIR "/content"};
    Engine::Scene scene;
    Gameplay::Character::Enemy* rivals[2] = {};
    Gameplay::Character::UnitsProgressionCalculator* calculator = nullptr;

    RivalRaceLevel() {
        Engine::RegisterEngineTypes(Engine::TypeRegistry::Shared());
        Game::RegisterGameTypes(Engine::TypeRegistry::Shared());
        // A fixed seed gives every level built here the same start for its random draws, so
        // repetitions can be compared.
        Engine::Random::Shared().Seed(99);
        // Applied before the course is instantiated, because the course's JSON refers to the layer
        // Ground by name.
        assets.Load<Engine::LayerSettings>("settings/layers.json")->Apply();
        auto* channel =
            assets.Load<Gameplay::Obstacles::ObstacleEventChannel>("channels/obstacle_event_channel.json");
        scene.CreateNode("Pool")->AddComponent<Pool::PoolManager>()->freeContainer = scene.CreateNode("Free");
        // Created for build so that the manager's channel is already set when CompleteBuild runs.
        Engine::Node* manager = scene.CreateNodeForBuild("Obstacles");
        manager->AddComponent<Gameplay::Obstacles::ObstaclesManager>()->obstacleEventChannel = channel;
        scene.CompleteBuild(manager);
        scene.CreateNode("Runner")->AddComponent<Utilities::CoroutineRunner>();

        // 206 + 20 = 226. The ground box is centred on z = 226 / 2 - 10 = 103, so it reaches from
        // -10, behind the rivals' start at 0, to 216, past the finish. Its centre at y = -0.5 and
        // height of 1 put its top at y = 0, where the trees and rivals are placed.
        const float length = kFinishZ + 20.0f;
        assets.AddSource("levels/bench_course.json",
                         R"({"nodes": [{"name": "Course", "components": [{"type": "NavMeshSurface",
                             "fields": {"layerMask": ["Ground"], "agentRadius": 0.3, "cellSize": 0.1}}],
                             "children": [{"name": "Ground", "layer": "Ground", "position": [0, -0.5, )" +
                             std::to_string(length / 2 - 10) +
                             R"(], "components": [{"type": "BoxCollider", "fields": {"size": [14, 1, )" +
                             std::to_string(length) + R"(]}}]}]}]})");
        Engine::Node* course = assets.Instantiate("levels/bench_course.json", scene);
        for (int row = 0; row < kRows; ++row) {
            for (int lane = 0; lane < 3; ++lane) {
                const bool pine = (row + lane) % 2 == 0;
                // Trees wander across their lane from row to row.
                const float offset = static_cast<float>((row + lane) % 3 - 1) * 0.9f;
                // In row 0 the offsets are -0.9, 0 and 0.9, giving trees at x = -4.9, 0 and 4.9.
                // The largest offset keeps every tree within the ground's 14 units of width.
                Engine::Node* node = assets.Instantiate(
                    pine ? "prefabs/trees/pine_tree.json" : "prefabs/trees/birch_tree.json", scene, course,
                    {kLaneX[lane] + offset, 0, kFirstRowZ + kRowSpacing * static_cast<float>(row)},
                    Engine::Quat::Identity());
                // The middle lane's 50 trees go to the player and the outer lanes' 100 to the
                // rivals, who start at x = -4 and 4 in front of them.
                node->GetComponent<Gameplay::Obstacles::Obstacle>()->belongsTo =
                    lane == 1 ? Gameplay::Obstacles::ObstacleAffiliation::Player
                              : Gameplay::Obstacles::ObstacleAffiliation::Enemy;
            }
        }
        const char* prefabs[2] = {"prefabs/racers/rival_bjorn.json", "prefabs/racers/rival_greta.json"};
        const char* patterns[2] = {"patterns/rival_aggressive.json", "patterns/rival_steady.json"};
        for (int i = 0; i < 2; ++i) {
            rivals[i] = assets.Instantiate(prefabs[i], scene)->GetComponent<Gameplay::Character::Enemy>();
            rivals[i]->Place({i == 0 ? -4.0f : 4.0f, 0, 0});
            rivals[i]->LoadBehaviour(assets.Load<Gameplay::Character::EnemyBehaviourAiPattern>(patterns[i]),
                                     nullptr, false);
        }
        calculator =
            scene.CreateNode("Progress")->AddComponent<Gameplay::Character::UnitsProgressionCalculator>();
        // Progress is measured from the rivals' starting z of 0 to the finish.
        calculator->Load(0.0f, kFinishZ);
        for (auto* rival : rivals) {
            rival->StartGame();
        }
        // One frame runs between StartGame and Activate, so the scene has ticked once with
        // everything in place before the rivals are set going.
        scene.Tick(0.02f);
        for (auto* rival : rivals) {
            rival->Activate();
        }
    }

    // Progress is handed out before the tick, so each rival acts on the position it reached in the
    // previous frame. The step is a fixed 0.02 s, which makes the distance raced independent of
    // how fast the machine runs.
    void Frame() {
        for (auto* rival : rivals) {
            rival->UpdateProgression(calculator->GetProgression(rival->GetNode().Position().z));
        }
        scene.Tick(0.02f);
    }
};

// Each repetition calls this again and so builds a fresh level. The 1500 settling frames cover 30
// s of race time and stay outside the timed loop.
void BM_RivalsRaceFrameIn150TreeLevel(benchmark::State& state) {
    RivalRaceLevel level;
    // Settle: the first rows are reached, swings and pauses have run, buffers have grown.
    for (int i = 0; i < 1500; ++i) {
        level.Frame();
    }
    // Read after settling, so that building the level and the first growth of buffers are left out
    // of the count.
    const uint64_t before = Engine::HeapAllocations();
    for (auto _ : state) {
        level.Frame();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(Engine::HeapAllocations() - before) / double(state.iterations()));
    // Where the first rival ended up, to be read against the finish at 206; a value near 0 would
    // mean the frames measured a rival standing still.
    state.counters["rival_z"] = benchmark::Counter(double(level.rivals[0]->GetNode().Position().z));
}
// 3000 frames: a minute of racing, through several rows of walking, picking and chopping.
BENCHMARK(BM_RivalsRaceFrameIn150TreeLevel)
    ->Iterations(3000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
