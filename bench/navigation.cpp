// Navigation costs on a level shaped like the game's: a 15 x 200 ground in three lanes with 150 carving
// trees, default surface settings. Building the level's mesh (tiles and carving), one frame of two
// agents walking the length of it, planning a path along the whole level, and switching one tree's
// obstacle on or off with the tile rebuild it causes.
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/scene.h"

#include <benchmark/benchmark.h>

#include "engine/core/heap_allocations.h"

#include <vector>

namespace {

using namespace Engine;

// Sets up a level with a ground box, a nav mesh surface and rows of obstacles, and measures four
// operations on its mesh. Each benchmark builds its own Level, so obstacle toggles or agent
// positions in one cannot affect another. The constructor adds the trees under a root still being
// built, completes the root, then synchronizes the navigation world, so a benchmark starts with
// that work done. Only the two agent benchmarks call AddWalkers, which places one agent in each
// outer lane.
constexpr float kLaneX[3] = {-5.0f, 0.0f, 5.0f};
constexpr int kRows = 50;
constexpr float kFirstRowZ = 4.0f;
// The last row stands at 4 + 49 * 3.9 = 195.1, short of the end point at 199, so both ends of the
// walk lie clear of the rows.
constexpr float kRowSpacing = 3.9f;
constexpr float kStartZ = 1.0f;
constexpr float kEndZ = 199.0f;

struct Level {
    Scene scene;
    NavMeshSurface* surface = nullptr;
    std::vector<NavMeshObstacle*> trees;
    std::vector<NavMeshAgent*> agents;

    Level() {
        Node* root = scene.CreateNodeForBuild("Level");
        surface = root->AddComponent<NavMeshSurface>();
        Node* ground = scene.CreateNode("Ground", root);
        // The box is 1 thick and centred at -0.5, so its top is at y = 0. It spans z from 0 to 200
        // and x from -7.5 to 7.5.
        ground->SetPosition({0, -0.5f, 100});
        ground->AddComponent<BoxCollider>(Vec3{15, 1, 200});
        for (int row = 0; row < kRows; ++row) {
            for (int lane = 0; lane < 3; ++lane) {
                Node* tree = scene.CreateNode("Tree", root);
                // Trees wander a little across their lane from row to row.
                const float offset = static_cast<float>((row + lane) % 3 - 1) * 1.2f;
                // The offset is -1.2, 0 or 1.2. Row 0 puts its trees at x = -6.2, 0 and 6.2; in
                // row 1 the offsets move on by one lane, giving -5, 1.2 and 3.8.
                tree->SetPosition(
                    {kLaneX[lane] + offset, 0, kFirstRowZ + kRowSpacing * static_cast<float>(row)});
                auto* obstacle = tree->AddComponent<NavMeshObstacle>();
                obstacle->radius = 0.4f;
                obstacle->height = 3.0f;
                obstacle->center = {0, 1.5f, 0};
                trees.push_back(obstacle);
            }
        }
        scene.CompleteBuild(root);
        scene.Service<NavigationWorld>().Synchronize();
    }

    void AddWalkers() {
        // Agent 0 walks lane 0 and agent 1 walks lane 2. The frame benchmark relies on this order
        // when it restarts an agent by its index.
        for (int lane : {0, 2}) {
            Node* node = scene.CreateNode("Rival");
            auto* agent = node->AddComponent<NavMeshAgent>();
            agent->stoppingDistance = 0.5f;
            agents.push_back(agent);
            Restart(*agent, lane);
        }
        scene.Tick(0.02f);
    }

    static void Restart(NavMeshAgent& agent, int lane) {
        // The warp comes first so that the new destination is set from the start of the lane, not
        // from where the agent stopped.
        agent.Warp({kLaneX[lane], 0, kStartZ});
        agent.SetDestination({kLaneX[lane], 0, kEndZ});
    }
};

void BM_BuildLevelMeshWith150CarvingTrees(benchmark::State& state) {
    Level level;
    for (auto _ : state) {
        benchmark::DoNotOptimize(level.surface->BuildNavMesh());
    }
    NavigationWorld& world = level.scene.Service<NavigationWorld>();
    state.counters["tiles"] = world.TileCount();
    state.counters["polygons"] = world.PolygonCount();
}
BENCHMARK(BM_BuildLevelMeshWith150CarvingTrees)->Unit(benchmark::kMillisecond);

void BM_FrameOfTwoWalkingAgents(benchmark::State& state) {
    Level level;
    level.AddWalkers();
    NavigationWorld& world = level.scene.Service<NavigationWorld>();
    const uint64_t before = Engine::HeapAllocations();
    long restarts = 0;
    for (auto _ : state) {
        // Runs only the navigation phase rather than a whole scene tick, so other systems stay out
        // of the time.
        world.RunPhase(FramePhase::Navigation);
        // A walker at the far end starts over (about once per 2,800 frames, inside the timing).
        for (size_t i = 0; i < level.agents.size(); ++i) {
            // The limit is above the stopping distance of 0.5, so an agent is sent back before it
            // comes to rest at its goal.
            if (level.agents[i]->RemainingDistance() < 1.0f) {
                Level::Restart(*level.agents[i], i == 0 ? 0 : 2);
                ++restarts;
            }
        }
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(Engine::HeapAllocations() - before) / double(state.iterations()));
    state.counters["restarts"] = static_cast<double>(restarts);
}
BENCHMARK(BM_FrameOfTwoWalkingAgents)->Unit(benchmark::kMicrosecond);

void BM_PlanPathAlongTheLevel(benchmark::State& state) {
    Level level;
    level.AddWalkers();
    NavMeshAgent& agent = *level.agents[0];
    for (auto _ : state) {
        agent.Warp({kLaneX[0], 0, kStartZ});
        benchmark::DoNotOptimize(agent.SetDestination({kLaneX[2], 0, kEndZ}));
    }
    // For comparison, the straight line from start to end is about 198.3 units: 10 across and 198
    // along.
    state.counters["remaining"] = agent.RemainingDistance();
}
BENCHMARK(BM_PlanPathAlongTheLevel)->Unit(benchmark::kMicrosecond);

void BM_ToggleOneObstacleWithTileRebuild(benchmark::State& state) {
    Level level;
    NavigationWorld& world = level.scene.Service<NavigationWorld>();
    // Index 150 / 2 + 1 = 76 is row 25, lane 1: a middle-lane tree about halfway along, at z =
    // 101.5.
    NavMeshObstacle* tree = level.trees[level.trees.size() / 2 + 1];
    // Warm-up: one felling and one return of the tree.
    for (int i = 0; i < 2; ++i) {
        // Two flips leave the tree enabled, as it was built. The timed loop then alternates
        // between off and on, so its figure averages both directions.
        tree->SetEnabled(!tree->Enabled());
        world.Synchronize();
    }
    uint64_t allocations = 0;
    long toggles = 0;
    for (auto _ : state) {
        const uint64_t before = Engine::HeapAllocations();
        tree->SetEnabled(!tree->Enabled());
        world.Synchronize();
        allocations += Engine::HeapAllocations() - before;
        ++toggles;
    }
    state.counters["allocs_per_toggle"] = benchmark::Counter(double(allocations) / double(toggles));
}
BENCHMARK(BM_ToggleOneObstacleWithTileRebuild)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
