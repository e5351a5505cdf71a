// Cost of taking a resting object from the pool and pushing it back, against copying the template and
// destroying the copy each time. The pool is there so that nothing is made or destroyed during a race.
#include "engine/app/engine_types.h"
#include "engine/content/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "game/pool/pool_effect.h"
#include "game/pool/pool_manager.h"
#include "game/pool/pool_object.h"
#include "game/pool/pool_types.h"
#include "game/pool/template_copy.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/heap_allocations.h"

namespace {

using Engine::Quat;
using Engine::Vec3;

// Frames between batches of cycles let the scene do its end-of-frame housekeeping, as in a game; the
// frame is short enough that no hide routine comes due.
constexpr int kCyclesPerFrame = 100;
constexpr float kFrameLength = 0.001f;

struct PoolScene {
    PoolScene() {
        Engine::RegisterEngineTypes(Engine::TypeRegistry::Shared());
        Pool::RegisterPoolTypes(Engine::TypeRegistry::Shared());
        Engine::Node* poolNode = scene.CreateNode("Pool");
        pool = poolNode->AddComponent<Pool::PoolManager>();
        pool->freeContainer = scene.CreateNode("Free");
        world = scene.CreateNode("World");
        templates = scene.CreateNodeForBuild("Templates");
    }
    // A burst as designers make them: a root emitter and its sub-emitters, each on a node of its own.
    Pool::PoolEffect* MakeEffectTemplate(int subEmitters = 2) {
        Engine::Node* root = templates->CreateChild("Burst");
        auto* effect = root->AddComponent<Pool::PoolEffect>();
        effect->particleSystem = AddSystem(*root);
        for (int i = 0; i < subEmitters; ++i) {
            AddSystem(*root->CreateChild("Emitter" + std::to_string(i)));
        }
        return effect;
    }
    Pool::PoolObject* MakeObjectTemplate() {
        Engine::Node* root = templates->CreateChild("Log");
        root->CreateChild("Bark");
        root->CreateChild("Rings");
        return root->AddComponent<Pool::PoolObject>();
    }
    static Engine::ParticleSystem* AddSystem(Engine::Node& node) {
        auto* system = node.AddComponent<Engine::ParticleSystem>();
        system->SetDuration(1.0f);
        system->SetLoop(false);
        return system;
    }

    Engine::Scene scene;
    Pool::PoolManager* pool;
    Engine::Node* world;
    Engine::Node* templates;
};

template <typename T, typename GiveBack>
void RunCycles(benchmark::State& state, PoolScene& setup, const T* templateObject, GiveBack giveBack) {
    const Vec3 position{1, 0, 20};
    const Quat rotation = Quat::Euler(0, 90, 0);
    // The first take makes the one copy that every later cycle reuses.
    giveBack(*setup.pool->PopOrCreate(templateObject, position, rotation, setup.world));
    setup.scene.Tick(kFrameLength);

    uint64_t allocations = 0;
    int64_t cycles = 0;
    for (auto _ : state) {
        const uint64_t before = Engine::HeapAllocations();
        T* object = setup.pool->PopOrCreate(templateObject, position, rotation, setup.world);
        giveBack(*object);
        allocations += Engine::HeapAllocations() - before;
        if (++cycles % kCyclesPerFrame == 0) {
            setup.scene.Tick(kFrameLength);
        }
    }
    state.counters["allocs_per_cycle"] = benchmark::Counter(double(allocations) / double(cycles));
}

void BM_PoolObjectTakeAndPush(benchmark::State& state) {
    PoolScene setup;
    RunCycles(state, setup, setup.MakeObjectTemplate(), [](Pool::PoolObject& object) { object.Push(); });
}
BENCHMARK(BM_PoolObjectTakeAndPush);

// Taking an effect starts its hide routine; hiding stops it and pushes.
void BM_PoolEffectTakeAndHide(benchmark::State& state) {
    PoolScene setup;
    RunCycles(state, setup, setup.MakeEffectTemplate(), [](Pool::PoolEffect& effect) { effect.Hide(); });
}
BENCHMARK(BM_PoolEffectTakeAndHide);

// 10,000 cycles each way in one run: the pool (take, hide) against a copy of the template that is
// destroyed again. copy_over_pool is how many times cheaper the pool is. The argument is the number of
// sub-emitters under the effect's root.
void BM_EffectPoolAgainstCopies(benchmark::State& state) {
    constexpr int kCycles = 10000;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        PoolScene setup;
        Pool::PoolEffect* burst = setup.MakeEffectTemplate(static_cast<int>(state.range(0)));
        const Vec3 position{1, 0, 20};
        const Quat rotation = Quat::Euler(0, 90, 0);
        setup.pool->PopOrCreate(burst, position, rotation, setup.world)->Hide();

        const auto poolStart = Clock::now();
        for (int i = 1; i <= kCycles; ++i) {
            setup.pool->PopOrCreate(burst, position, rotation, setup.world)->Hide();
            if (i % kCyclesPerFrame == 0) {
                setup.scene.Tick(kFrameLength);
            }
        }
        const double poolSeconds = std::chrono::duration<double>(Clock::now() - poolStart).count();

        const auto copyStart = Clock::now();
        for (int i = 1; i <= kCycles; ++i) {
            Engine::Component* copy =
                Pool::CopyTemplate(*burst, setup.scene, setup.world, Pool::Placement{position, rotation});
            benchmark::DoNotOptimize(copy);
            setup.scene.Destroy(&copy->GetNode());
            setup.scene.FlushDestroyed();
            if (i % kCyclesPerFrame == 0) {
                setup.scene.Tick(kFrameLength);
            }
        }
        const double copySeconds = std::chrono::duration<double>(Clock::now() - copyStart).count();

        state.counters["pool_ms"] = poolSeconds * 1e3;
        state.counters["copy_ms"] = copySeconds * 1e3;
        state.counters["copy_over_pool"] = copySeconds / poolSeconds;
    }
}
BENCHMARK(BM_EffectPoolAgainstCopies)->Arg(2)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
