// Finder queries over a 150-tree lane (rows of shipped-size trunks, each under a tree root with a marker
// component, the way trees are picked): a sphere cast of all hits, a sphere overlap and a sorted ray. Each
// reports its cost per query and the allocations per query after one warm-up query (goal: none).
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/scene/scene.h"
#include "game/utilities/finders/ray_direction_finder.h"
#include "game/utilities/finders/sphere_cast_finder.h"
#include "game/utilities/finders/sphere_overlap_finder.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/heap_allocations.h"

namespace {

using Engine::Vec3;
using namespace Utilities::Finders;

constexpr int kTreeLayer = 7;
constexpr int kTrees = 150;

class Tree : public Engine::Component {};

struct Lane {
    Engine::Scene scene;
    Vec3 racer{0.2f, 1.0f, 30.0f};

    Lane() {
        Engine::Node* ground = scene.CreateNode("Ground");
        ground->SetPosition({0, -0.5f, 60});
        ground->AddComponent<Engine::BoxCollider>(Vec3{6, 1, 130});
        for (int i = 0; i < kTrees; ++i) {
            Engine::Node* tree = scene.CreateNode("Tree");
            tree->AddComponent<Tree>();
            // Rows of three, 2.4 apart along the lane.
            tree->SetPosition(
                {static_cast<float>(i % 3 - 1) * 1.5f, 0, 2.0f + 2.4f * static_cast<float>(i / 3)});
            Engine::Node* trunk = tree->CreateChild("Trunk");
            trunk->SetLayer(kTreeLayer);
            trunk->SetLocalPosition({0, 1.6f, 0});
            trunk->AddComponent<Engine::CapsuleCollider>(0.35f, 3.2f);
        }
        scene.Tick(0.02f);
    }
};

Lane& TheLane() {
    static Lane lane;
    return lane;
}

template <typename Query> void Measure(benchmark::State& state, Query query) {
    query(); // warm-up: the finder's buffers and the result grow to size
    const uint64_t before = Engine::HeapAllocations();
    size_t found = 0;
    for (auto _ : state) {
        found = query();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
    state.counters["allocs_per_query"] =
        benchmark::Counter(double(Engine::HeapAllocations() - before) / double(state.iterations()));
}

void BM_SphereCastFindAll(benchmark::State& state) {
    Lane& lane = TheLane();
    SphereCastFinder finder;
    finder.radius = 0.6f;
    finder.layerMask = 1u << kTreeLayer;
    finder.triggerInteraction = Engine::QueryTriggerInteraction::Ignore;
    finder.pickPlace = PickPlace::Parent;
    std::vector<Tree*> trees;
    Measure(state, [&] {
        finder.FindAll(lane.racer + Vec3{0, 2, -8}, Vec3{0, -0.1f, 1}.Normalized(), 18.0f, trees);
        return trees.size();
    });
}
BENCHMARK(BM_SphereCastFindAll);

void BM_SphereOverlapFind(benchmark::State& state) {
    Lane& lane = TheLane();
    SphereOverlapFinder finder;
    finder.radius = 2.5f;
    finder.settings.layerMask = 1u << kTreeLayer;
    finder.settings.triggerInteraction = Engine::QueryTriggerInteraction::Ignore;
    finder.settings.pickPlace = PickPlace::Parent;
    std::vector<Tree*> trees;
    Measure(state, [&] {
        finder.Find(lane.racer, trees);
        return trees.size();
    });
}
BENCHMARK(BM_SphereOverlapFind);

void BM_RayDirectionFindAllSorted(benchmark::State& state) {
    Lane& lane = TheLane();
    RayDirectionFinder finder;
    finder.distance = 7.0f;
    finder.layerMask = 1u << kTreeLayer;
    finder.triggerInteraction = Engine::QueryTriggerInteraction::Ignore;
    finder.pickPlace = PickPlace::Parent;
    SortedFinds<Tree> trees;
    Measure(state, [&] {
        finder.FindAll(lane.racer, Vec3{0.05f, 0, 1}, trees);
        return trees.Size();
    });
}
BENCHMARK(BM_RayDirectionFindAllSorted);

} // namespace

BENCHMARK_MAIN();
