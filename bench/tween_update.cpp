// Cost of the tween phase with 1,000 running tweens: the time column is microseconds per frame (five
// repetitions; the median is the figure, the machine may be shared); allocs_per_frame counts heap
// allocations per frame once every tween has started (goal: none).
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

#include <benchmark/benchmark.h>

#include "engine/core/heap_allocations.h"

#include <vector>

namespace {

constexpr int TweenCount = 1000;
constexpr float FrameLength = 1.0f / 60.0f;

float DurationFor(int i) {
    return 1.0f + static_cast<float>(i % 7) * 0.3f; // spread so loops do not turn on the same frame
}

// Every tween loops forever (yoyo) so all of them keep running through the measurement. Default ease.
void AddMoves(Engine::Scene& scene, int count) {
    for (int i = 0; i < count; ++i) {
        Engine::Node* node = scene.CreateNode("n");
        Engine::Tween::Move(node, {float(i), 5.0f, 10.0f}, DurationFor(i))
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }
}

void AddMixed(Engine::Scene& scene, std::vector<float>& floats, int count) {
    floats.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Engine::Node* node = scene.CreateNode("n");
        Engine::Tween tween;
        switch (i % 5) {
        case 0:
            tween =
                Engine::Tween::LocalMove(node, {1, 2, 3}, DurationFor(i)).SetEase(Engine::Ease::InOutSine);
            break;
        case 1:
            tween = Engine::Tween::Rotate(node, Engine::Quat::Euler(0, 170, 20), DurationFor(i));
            break;
        case 2:
            tween = Engine::Tween::Scale(node, 2.0f, DurationFor(i)).SetEase(Engine::Ease::OutElastic);
            break;
        case 3: {
            float* value = &floats[static_cast<size_t>(i)];
            tween = Engine::Tween::To([value] { return *value; }, [value](float v) { *value = v; }, 10.0f,
                                      DurationFor(i));
            break;
        }
        case 4:
            tween = Engine::Tween::Jump(node, {4, 0, 4}, 2.0f, 2, DurationFor(i));
            break;
        }
        tween.SetLoops(-1, Engine::LoopType::Yoyo);
    }
}

void Measure(benchmark::State& state, Engine::Scene& scene, bool wholeFrame) {
    Engine::TweenManager& tweens = scene.Service<Engine::TweenManager>();
    scene.Tick(FrameLength); // every tween starts (start values, shake points)
    scene.Tick(FrameLength);
    if (tweens.ActiveCount() < static_cast<size_t>(TweenCount)) {
        state.SkipWithError("tweens ended before the measurement");
        return;
    }
    const uint64_t before = Engine::HeapAllocations();
    for (auto _ : state) {
        if (wholeFrame) {
            scene.Tick(FrameLength);
        } else {
            tweens.RunPhase(Engine::FramePhase::Tweens);
        }
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(Engine::HeapAllocations() - before) / frames);
    state.counters["tweens"] = double(tweens.ActiveCount());
}

void BM_TweenPhase_1000WorldMoves(benchmark::State& state) {
    Engine::Scene scene;
    AddMoves(scene, TweenCount);
    Measure(state, scene, false);
}

void BM_TweenPhase_1000Mixed(benchmark::State& state) {
    Engine::Scene scene;
    std::vector<float> floats;
    AddMixed(scene, floats, TweenCount);
    Measure(state, scene, false);
}

void BM_TweenPhase_1000Shakes(benchmark::State& state) {
    Engine::Scene scene;
    for (int i = 0; i < TweenCount; ++i) {
        Engine::Tween::ShakePosition(scene.CreateNode("n"), DurationFor(i), 0.5f).SetLoops(-1);
    }
    Measure(state, scene, false);
}

// 250 sequences of four tweens each (two appended, two joined): 1,000 tweens inside sequences.
void BM_TweenPhase_250SequencesOf4(benchmark::State& state) {
    Engine::Scene scene;
    scene.Service<Engine::TweenManager>();
    for (int i = 0; i < TweenCount / 4; ++i) {
        Engine::Node* node = scene.CreateNode("n");
        Engine::Sequence sequence = Engine::Tween::NewSequence();
        sequence.Append(Engine::Tween::Move(node, {1, 0, 0}, DurationFor(i)))
            .Join(Engine::Tween::Scale(node, 2.0f, DurationFor(i) * 0.5f))
            .Append(Engine::Tween::Rotate(node, Engine::Quat::Euler(0, 90, 0), 0.5f))
            .Join(Engine::Tween::MoveY(node, 1.0f, 0.25f))
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }
    Measure(state, scene, false);
}

// The whole frame of a scene whose only work is the 1,000 moves.
void BM_SceneFrame_1000WorldMoves(benchmark::State& state) {
    Engine::Scene scene;
    AddMoves(scene, TweenCount);
    Measure(state, scene, true);
}

// Reference for the figures above, measured in the same run: the least a move must do per frame (advance
// its time, ease, interpolate, resolve its node, set the position), without the tween system.
void BM_Reference_1000DirectMoves(benchmark::State& state) {
    struct Direct {
        Engine::Ref<Engine::Node> node;
        double elapsed;
        float duration;
        Engine::Vec3 from, to;
    };
    Engine::Scene scene;
    std::vector<Direct> moves;
    for (int i = 0; i < TweenCount; ++i) {
        moves.push_back({scene.CreateNode("n"), 0.0, DurationFor(i), {}, {float(i), 5.0f, 10.0f}});
    }
    for (auto _ : state) {
        for (Direct& move : moves) {
            move.elapsed += FrameLength;
            if (move.elapsed > move.duration) {
                move.elapsed = 0.0;
            }
            const float t = Engine::EvaluateEase(Engine::DefaultEase, float(move.elapsed / move.duration));
            if (Engine::Node* node = move.node.Get()) {
                node->SetPosition(Engine::Vec3::LerpUnclamped(move.from, move.to, t));
            }
        }
    }
}

BENCHMARK(BM_Reference_1000DirectMoves)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TweenPhase_1000WorldMoves)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TweenPhase_1000Mixed)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TweenPhase_1000Shakes)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TweenPhase_250SequencesOf4)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SceneFrame_1000WorldMoves)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
