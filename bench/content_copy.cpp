// Copying a level-sized template: 200 nodes and 600 components whose designer fields (numbers, a record,
// a list, references into and out of the tree, an asset) go through Reflect. Goal: at most 1 ms a copy.
#include "engine/content/field_visitor.h"
#include "engine/content/tree_copy.h"
#include "engine/content/type_registry.h"
#include "engine/scene/scene.h"

#include <benchmark/benchmark.h>

#include "engine/core/heap_allocations.h"

namespace {

// Builds a template tree in a scene, then times TreeCopier making one full copy of it per
// iteration. The three component types expose their designer fields through Reflect and are
// registered by name before the copier is made. Their references cover the cases a copy has to
// tell apart: nodes and components inside the tree, and a node outside it. Each copy is destroyed
// with the timer paused, so the scene does not grow from one iteration to the next.
struct Range {
    float min = 0;
    float max = 1;
    void Reflect(Engine::FieldVisitor& v) {
        v.Field("min", min);
        v.Field("max", max);
    }
};

class Marker : public Engine::Component {
public:
    float radius = 1;
    int health = 10;
    Engine::Ref<Engine::Node> point;
    void Reflect(Engine::FieldVisitor& v) override {
        v.Field("radius", radius);
        v.Field("health", health);
        v.Field("point", point);
    }
};

// Holds the harder field kinds: a nested record with its own Reflect, a list of references, a
// reference to a component rather than a node, and a reference that leaves the template.
class Spot : public Engine::Component {
public:
    Range delay;
    std::vector<Engine::Ref<Engine::Node>> positions;
    Engine::Ref<Marker> marker;
    Engine::Ref<Engine::Node> outside;
    void Reflect(Engine::FieldVisitor& v) override {
        v.Field("delay", delay);
        v.Field("positions", positions);
        v.Field("marker", marker);
        v.Field("outside", outside);
    }
};

class Mover : public Engine::Component {
public:
    Engine::Vec3 offset{0, 1, 0};
    Engine::Quat turn;
    bool loop = true;
    std::string label = "mover";
    // Runtime state: it is not passed to Reflect, so the field visitor never sees it.
    int updates = 0;
    void Reflect(Engine::FieldVisitor& v) override {
        v.Field("offset", offset);
        v.Field("turn", turn);
        v.Field("loop", loop);
        v.Field("label", label);
    }
    void OnUpdate() override { ++updates; }
};

// A root with 9 groups of 22 nodes (a group node and 21 children), 3 components on each node: 200 nodes,
// 600 components. References point at siblings, at the group, and at a node outside the template.
Engine::Node* BuildTemplate(Engine::Scene& scene, Engine::Node* outside) {
    Engine::Node* root = scene.CreateNodeForBuild("Level");
    std::vector<Engine::Node*> nodes{root};
    for (int group = 0; group < 9; ++group) {
        Engine::Node* groupNode = root->CreateChild("Group" + std::to_string(group));
        nodes.push_back(groupNode);
        for (int i = 0; i < 21; ++i) {
            nodes.push_back(groupNode->CreateChild("Tree" + std::to_string(i)));
        }
    }
    // Brings the total to 200: the root, 9 groups of 1 + 21 nodes (198), and this one.
    nodes.push_back(root->CreateChild("Finish"));
    for (size_t i = 0; i < nodes.size(); ++i) {
        Engine::Node* node = nodes[i];
        // The index wraps round, so the last node, number 199, takes the root as its neighbour.
        Engine::Node* neighbour = nodes[(i + 1) % nodes.size()];
        auto* marker = node->AddComponent<Marker>();
        marker->point = neighbour;
        auto* spot = node->AddComponent<Spot>();
        // A reference to itself, one to another node and one to the root; for the last node the
        // second and third are the same.
        spot->positions = {node, neighbour, root};
        spot->marker = marker;
        spot->outside = outside;
        node->AddComponent<Mover>()->label = node->Name();
    }
    return root;
}

void BM_CopyLevelTemplate(benchmark::State& state) {
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Shared();
    registry.Register<Marker>("BenchMarker");
    registry.Register<Spot>("BenchSpot");
    registry.Register<Mover>("BenchMover");
    Engine::Scene scene;
    Engine::Node* outside = scene.CreateNode("Outside");
    Engine::Node* level = BuildTemplate(scene, outside);
    Engine::TreeCopier copier(registry);
    uint64_t allocations = 0;
    for (auto _ : state) {
        // The counter is read just before and just after the copy, so allocations made by the
        // destroy and the tick below are left out.
        const uint64_t before = Engine::HeapAllocations();
        Engine::Node* copy = copier.Copy(*level, scene, nullptr);
        allocations += Engine::HeapAllocations() - before;
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        scene.Destroy(copy);
        scene.Tick(0.02f);
        state.ResumeTiming();
    }
    state.counters["allocs_per_copy"] = benchmark::Counter(double(allocations) / double(state.iterations()));
}
BENCHMARK(BM_CopyLevelTemplate)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
