// One frame of the shipped race scene in the middle of a race: the composed game (content/scenes/race.json
// through the simulator's loader) with a skilled bot chopping through the level, so hit effects, flying
// and counting texts and felled-tree effects spawn and go back to their pools while the frames are
// measured. Two whole cycles are played first (every shipped level once), so every pooled kind has been
// taken and the containers have grown to a race's needs before the third race is measured; what still
// allocates then is a pool meeting more of its kind alive at once than ever before. Reports the frame's cost
// and its allocations per frame: the game's (the frame without the bot's look at the screen) and the bot's
// apart, as the bot only stands in for the player's eyes. The measured frames vibrate through a stand-in for
// the phone's service that keeps nothing: the recording default keeps every call for tests to read, which is
// not the game's cost.
#include "apps/lumberlane/sim/race_simulator.h"
#include "engine/app/app.h"
#include "engine/bot/bot_player.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/vibrator_bridge.h"
#include "engine/scene/scene.h"
#include "game/character/deal_damage_info.h"
#include "game/character/player.h"
#include "game/character/unit_event_channel.h"
#include "game/character/units_controller.h"
#include "game/character/units_progression_calculator.h"
#include "game/states/game_states_manager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/heap_allocations.h"

namespace {

constexpr uint32_t kSeed = 3;
// How far into a race measuring starts: the start line is behind and the first trees are being chopped.
constexpr uint64_t kFramesIntoRace = 300;
// Less than a level-one race still has after kFramesIntoRace (about 45 s at 60 frames a second).
constexpr int kMeasuredFrames = 2000;

bool InState(States::State state) {
    const States::GameStatesManager* manager = States::GameStatesManager::Instance();
    const States::AState* top = manager != nullptr ? manager->TopState() : nullptr;
    return top != nullptr && top->Name() == state;
}

Gameplay::Character::Player* FindPlayer(const Engine::Scene& scene) {
    const auto* units = scene.FindComponent<Gameplay::Character::UnitsController>(true);
    return units != nullptr ? units->Player() : nullptr;
}

// Answers as the recording default does ("hasVibrator" true, nothing else) and counts the calls.
class CountingVibrator : public Engine::VibratorBridge {
public:
    long calls = 0;

protected:
    Engine::VibratorResult Invoke(std::string_view method, Engine::VibratorArguments) override {
        ++calls;
        return method == "hasVibrator" ? Engine::VibratorResult{true} : Engine::VibratorResult{};
    }
};

class RaceSceneFrame {
public:
    explicit RaceSceneFrame(std::string& error) {
        Lumberlane::RaceSimulator::Setup setup;
        setup.contentFolder = std::filesystem::path(LUMBERLANE_SOURCE_DIR) / "content";
        setup.dataFolder = std::filesystem::temp_directory_path() / "lumberlane-bench-race-scene-frame";
        std::filesystem::remove_all(setup.dataFolder);
        setup.seed = kSeed;
        setup.skill = Engine::BotSkill::Skilled();
        _simulator = Lumberlane::RaceSimulator::Start(setup, error);
        if (!_simulator) {
            return;
        }
        Engine::App& app = _simulator->GetApp();
        app.SetBeforeFrame([this, &app] {
            const uint64_t before = Engine::HeapAllocations();
            _simulator->Bot().Step(app.FrameLength());
            _botAllocations += Engine::HeapAllocations() - before;
        });
        constexpr int WarmUpCycles = 2;
        for (int cycle = 0; cycle < WarmUpCycles && _simulator; ++cycle) {
            if (!_simulator->PlayCycle(error)) {
                _simulator.reset();
            }
        }
    }
    ~RaceSceneFrame() {
        if (_player != nullptr && _player->EventChannel() != nullptr) {
            _player->EventChannel()->DamageDealt.Remove(this);
        }
    }

    bool Ready() const { return _simulator != nullptr; }

    // Runs the game on to kFramesIntoRace frames into the next race; false if it does not get there.
    bool ToTheMiddleOfARace() {
        Engine::App& app = _simulator->GetApp();
        if (InState(States::State::Game) ||
            !app.RunUntil([] { return InState(States::State::Game); }, 60 * 600)) {
            return false;
        }
        app.RunFrames(kFramesIntoRace);
        if (_player != nullptr && _player->EventChannel() != nullptr) {
            _player->EventChannel()->DamageDealt.Remove(this);
        }
        _player = FindPlayer(_simulator->GetScene());
        if (_player == nullptr || _player->EventChannel() == nullptr) {
            return false;
        }
        _player->EventChannel()->DamageDealt.Add(this,
                                                 [this](const Gameplay::Character::DealDamageInfo& info) {
                                                     if (info.Dealer.Get() == _player) {
                                                         ++hits;
                                                         perfectHits += info.Multiplied ? 1 : 0;
                                                     }
                                                 });
        auto vibrator = std::make_unique<CountingVibrator>();
        _vibrator = vibrator.get();
        Engine::PlatformServices::SetVibrator(std::move(vibrator));
        return InState(States::State::Game);
    }

    void Frame() { _simulator->GetApp().RunFrames(1); }
    bool Racing() const { return InState(States::State::Game); }
    long BotAllocations() const { return _botAllocations; }
    long VibratorCalls() const { return _vibrator != nullptr ? _vibrator->calls : 0; }

    long hits = 0;
    long perfectHits = 0;

private:
    std::unique_ptr<Lumberlane::RaceSimulator> _simulator;
    Gameplay::Character::Player* _player = nullptr;
    long _botAllocations = 0;
    const CountingVibrator* _vibrator = nullptr;
};

void BM_RaceSceneFrame(benchmark::State& state) {
    std::string error;
    RaceSceneFrame race(error);
    if (!race.Ready() || !race.ToTheMiddleOfARace()) {
        state.SkipWithError(("the race scene did not reach a race: " + error).c_str());
        return;
    }
    uint64_t allocations = 0;
    long frames = 0;
    const long botBefore = race.BotAllocations();
    for (auto _ : state) {
        const uint64_t before = Engine::HeapAllocations();
        race.Frame();
        allocations += Engine::HeapAllocations() - before;
        ++frames;
        if (!race.Racing()) {
            state.SkipWithError("the race ended while frames were measured");
            return;
        }
    }
    const long botAllocations = race.BotAllocations() - botBefore;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(allocations - botAllocations) / double(frames));
    state.counters["bot_allocs_per_frame"] = benchmark::Counter(double(botAllocations) / double(frames));
    state.counters["player_hits"] = double(race.hits);
    state.counters["perfect_hits"] = double(race.perfectHits);
    state.counters["vibrator_calls"] = double(race.VibratorCalls());
}
BENCHMARK(BM_RaceSceneFrame)
    ->Iterations(kMeasuredFrames)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
