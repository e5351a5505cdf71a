// Physics on a race-sized world: 300 tree capsules in three lanes on a ground box, and three racer
// bodies. Measures the player's 7-unit all-hits ray against the tree layer, a box overlap, one physics
// step, and, in one run, the ratio of our all-hits ray to Bullet's own all-hits rayTest on the same world.
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_baseline.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/heap_allocations.h"

namespace {

using Engine::Vec3;

// Builds one race world on first use and runs all the benchmarks here against it. The queries
// start near z = 40 in the middle lane, where the staggered trunks give them something to hit. The
// tree-layer queries run once before their loops, so the result vector has grown by the time
// allocations or time are measured. The physics step moves the shared world on, so racers stay
// where it leaves them for whatever runs next; the trees carry no rigidbody.
constexpr int kTreeLayer = 8;
// Query filters take a bit mask, not a layer number: layer 8 becomes bit 8, or 256.
constexpr uint32_t kTrees = 1u << kTreeLayer;
constexpr int kTreesPerLane = 100;
constexpr float kLaneX[3] = {-4.0f, 0.0f, 4.0f};

struct RaceWorld {
    Engine::Scene scene;
    Engine::PhysicsWorld* world = nullptr;
    Vec3 rayOrigin{0.2f, 1.0f, 40.0f}; // a racer's centre among the middle lane's trees
    // Unit length, so that the distance of 7 passed to the queries and the end point computed as
    // origin + direction * 7 describe the same segment.
    Vec3 rayDirection = Vec3{0.05f, 0.0f, 1.0f}.Normalized();

    RaceWorld() {
        Engine::Node* ground = scene.CreateNode("ground");
        // With a thickness of 1 the top lies at y = 0. The box covers z from -5 to 155, which
        // takes in the last trees at z = 5 + 99 * 1.5 = 153.5.
        ground->SetPosition({0, -0.5f, 75});
        ground->AddComponent<Engine::BoxCollider>(Vec3{14, 1, 160});
        Engine::Node* trees = scene.CreateNode("trees");
        for (int lane = 0; lane < 3; ++lane) {
            for (int i = 0; i < kTreesPerLane; ++i) {
                Engine::Node* tree = scene.CreateNode("tree", trees);
                // Staggered rows 1.5 apart, shifted sideways so a lane is not a straight corridor.
                const float side = (i % 3 - 1) * 0.6f;
                // The side shift repeats -0.6, 0, 0.6. In the middle lane, tree 24 is at x = -0.6,
                // z = 41, tree 25 at x = 0, z = 42.5, and tree 26 at x = 0.6, z = 44.
                tree->SetPosition({kLaneX[lane] + side, 1.5f, 5.0f + 1.5f * static_cast<float>(i)});
                tree->SetLayer(kTreeLayer);
                tree->AddComponent<Engine::CapsuleCollider>(0.35f, 3.0f);
            }
        }
        for (int racer = 0; racer < 3; ++racer) {
            Engine::Node* node = scene.CreateNode("racer");
            // Starts the racers 3 units before the first row. Half of the 1.8 capsule height puts
            // their feet at ground level.
            node->SetPosition({kLaneX[racer] + 0.9f, 0.9f, 2.0f});
            node->AddComponent<Engine::CapsuleCollider>(0.4f, 1.8f);
            auto* body = node->AddComponent<Engine::Rigidbody>();
            // Without this a capsule could tip over while the world is stepped.
            body->SetConstraints(Engine::RigidbodyConstraints::FreezeRotation);
            body->SetVelocity({0, 0, 2});
        }
        world = &scene.Service<Engine::PhysicsWorld>();
        for (int i = 0; i < 10; ++i) {
            scene.Tick(0.02f); // settle the racers on the ground
        }
    }
};

RaceWorld& World() {
    // Built on the first call, which the benchmarks make before their timed loops, and kept until
    // the program ends.
    static RaceWorld race;
    return race;
}

// The ray runs from (0.2, 40) to about (0.55, 46.99) in x and z. It passes within the 0.35 trunk
// radius of trees 25 and 26 (about 0.32 and 0.2 from their axes) and misses tree 24 by a wide
// margin, so two hits are expected.
void BM_RaycastAll7UnitsTreeLayer(benchmark::State& state) {
    RaceWorld& race = World();
    std::vector<Engine::RaycastHit> hits;
    // Grows the hit list before the heap counter is read; the loop reuses the same vector.
    race.world->RaycastAll(race.rayOrigin, race.rayDirection, hits, 7.0f,
                           {kTrees, Engine::QueryTriggerInteraction::Ignore});
    const uint64_t before = Engine::HeapAllocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(race.world->RaycastAll(race.rayOrigin, race.rayDirection, hits, 7.0f,
                                                        {kTrees, Engine::QueryTriggerInteraction::Ignore}));
    }
    state.counters["hits"] = static_cast<double>(hits.size());
    state.counters["allocs_per_query"] =
        benchmark::Counter(double(Engine::HeapAllocations() - before) / double(state.iterations()));
}
BENCHMARK(BM_RaycastAll7UnitsTreeLayer);

void BM_BulletRayTestAllHits7Units(benchmark::State& state) {
    RaceWorld& race = World();
    // Bullet's ray test takes two end points, not a direction and a length.
    const Vec3 to = race.rayOrigin + race.rayDirection * 7.0f;
    int hits = 0;
    for (auto _ : state) {
        hits = Engine::PhysicsBaseline::BulletRayTestAllHits(*race.world, race.rayOrigin, to);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_BulletRayTestAllHits7Units);

void BM_OverlapBoxAroundRacer(benchmark::State& state) {
    RaceWorld& race = World();
    std::vector<Engine::Collider*> found;
    // The box covers x from -1.5 to 1.5 and z from 39.5 to 44.5. That takes in the middle-lane
    // trunks at z = 39.5, 41, 42.5 and 44; the next ones, at 38 and 45.5, stay outside even with
    // their radius of 0.35.
    const Vec3 center{0.0f, 1.0f, 42.0f};
    const Vec3 halfExtents{1.5f, 1.0f, 2.5f};
    race.world->OverlapBox(center, halfExtents, found, Engine::Quat::Identity(),
                           {kTrees, Engine::QueryTriggerInteraction::Ignore});
    const uint64_t before = Engine::HeapAllocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(race.world->OverlapBox(center, halfExtents, found, Engine::Quat::Identity(),
                                                        {kTrees, Engine::QueryTriggerInteraction::Ignore}));
    }
    state.counters["found"] = static_cast<double>(found.size());
    state.counters["allocs_per_query"] =
        benchmark::Counter(double(Engine::HeapAllocations() - before) / double(state.iterations()));
}
BENCHMARK(BM_OverlapBoxAroundRacer);

// A finder's sweep: a racer-sized box pushed 7 units ahead through the middle lane's trees.
void BM_BoxCastAll7UnitsTreeLayer(benchmark::State& state) {
    RaceWorld& race = World();
    std::vector<Engine::RaycastHit> hits;
    // Half sizes: centred at y = 1, the box spans 0.1 to 1.9 and so stays above the ground along
    // its level path.
    const Vec3 halfExtents{0.5f, 0.9f, 0.3f};
    race.world->BoxCastAll(race.rayOrigin, halfExtents, race.rayDirection, hits, Engine::Quat::Identity(),
                           7.0f, {kTrees, Engine::QueryTriggerInteraction::Ignore});
    for (auto _ : state) {
        benchmark::DoNotOptimize(race.world->BoxCastAll(race.rayOrigin, halfExtents, race.rayDirection, hits,
                                                        Engine::Quat::Identity(), 7.0f,
                                                        {kTrees, Engine::QueryTriggerInteraction::Ignore}));
    }
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_BoxCastAll7UnitsTreeLayer);

void BM_PhysicsStep(benchmark::State& state) {
    RaceWorld& race = World();
    for (auto _ : state) {
        // Each iteration advances the simulation by 0.02 s, so this times a moving world, not the
        // same state repeated.
        race.world->Step(0.02f);
    }
    state.counters["colliders"] = static_cast<double>(race.world->ColliderCount());
    state.counters["bodies"] = static_cast<double>(race.world->BodyCount());
}
BENCHMARK(BM_PhysicsStep);

// Both rays timed alternately in one loop, so the ratio compares them under the same conditions.
void BM_RaycastAllOverBulletRatio(benchmark::State& state) {
    RaceWorld& race = World();
    const Vec3 to = race.rayOrigin + race.rayDirection * 7.0f;
    std::vector<Engine::RaycastHit> hits;
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{};
    Clock::duration bullet{};
    // The clock is read three times per 400 rays, so the cost of reading it is spread thin over
    // single calls.
    constexpr int kBatch = 200;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            // The Bullet call accepts no layer or trigger filter, so this one passes no tree mask
            // and asks for triggers too. The two hit counters below show whether both rays found
            // the same number.
            benchmark::DoNotOptimize(
                race.world->RaycastAll(race.rayOrigin, race.rayDirection, hits, 7.0f,
                                       {.triggers = Engine::QueryTriggerInteraction::Collide}));
        }
        const auto middle = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            benchmark::DoNotOptimize(
                Engine::PhysicsBaseline::BulletRayTestAllHits(*race.world, race.rayOrigin, to));
        }
        const auto end = Clock::now();
        ours += middle - start;
        bullet += end - middle;
    }
    // Calls per side, not in total: each iteration makes 200 of ours and 200 of Bullet's.
    const double calls = double(state.iterations()) * kBatch;
    state.counters["ours_ns"] = std::chrono::duration<double, std::nano>(ours).count() / calls;
    state.counters["bullet_ns"] = std::chrono::duration<double, std::nano>(bullet).count() / calls;
    // Both sums cover the same number of calls, so they divide directly; a value below 1 means our
    // ray took less time.
    state.counters["ratio"] =
        std::chrono::duration<double>(ours).count() / std::chrono::duration<double>(bullet).count();
    state.counters["hits"] = static_cast<double>(hits.size());
    state.counters["bullet_hits"] =
        Engine::PhysicsBaseline::BulletRayTestAllHits(*race.world, race.rayOrigin, to);
}
BENCHMARK(BM_RaycastAllOverBulletRatio);

// The fixed cost every query and step pays: comparing each collider's node placement version.
void BM_SyncTransformsNothingMoved(benchmark::State& state) {
    RaceWorld& race = World();
    for (auto _ : state) {
        race.world->SyncTransforms();
    }
}
BENCHMARK(BM_SyncTransformsNothingMoved);

} // namespace

BENCHMARK_MAIN();
