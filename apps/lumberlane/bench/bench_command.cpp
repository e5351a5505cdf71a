#include "apps/lumberlane/bench/bench_command.h"

#include "apps/lumberlane/bench/bench_figures.h"
#include "apps/lumberlane/bench/frame_sampler.h"
#include "apps/lumberlane/bench/long_level.h"
#include "apps/lumberlane/command.h"
#include "apps/lumberlane/sim/race_simulator.h"
#include "engine/app/app.h"
#include "engine/content/tree_copy.h"
#include "engine/navigation/navigation_world.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/vibrator_bridge.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/level/level_info.h"
#include "game/level/levels_loader.h"
#include "game/level/levels_manager.h"
#include "game/level/levels_set.h"
#include "game/states/a_state.h"
#include "game/states/game_states_manager.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <system_error>

namespace Lumberlane {

namespace {

using Clock = std::chrono::steady_clock;

// Taken while the program's statics are made, before main: the start the start-up time counts from.
const Clock::time_point kProgramStart = Clock::now();

// A race frame is steady from this many frames after the race began (the start's one-off work behind).
constexpr int kSettleFrames = 60;
// Steady frames a race of the shipped levels has at most, with room to spare; the sampler keeps this many
// per race measured.
constexpr size_t kFramesPerRace = 60 * 120;
// Loads per level; the median is reported.
constexpr int kLoadRepetitions = 5;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

const States::AState* TopState() {
    const States::GameStatesManager* manager = States::GameStatesManager::Instance();
    return manager != nullptr ? manager->TopState() : nullptr;
}

bool InGame() {
    const States::AState* top = TopState();
    return top != nullptr && top->Name() == States::State::Game;
}

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

std::filesystem::path FreshFolder(const std::string& name) {
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(ignored) /
                                         ("lumberlane-bench-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(folder, ignored);
    return folder;
}

// The phone's vibrator service as a device backend is: it answers as the recording default does
// ("hasVibrator" true, nothing else) and keeps nothing. The recording default keeps every call for tests to
// read, which is no cost of the game's.
class SilentVibrator : public Engine::VibratorBridge {
protected:
    Engine::VibratorResult Invoke(std::string_view method, Engine::VibratorArguments) override {
        return method == "hasVibrator" ? Engine::VibratorResult{true} : Engine::VibratorResult{};
    }
};

std::unique_ptr<RaceSimulator> StartSimulator(const BenchOptions& options,
                                              const std::filesystem::path& content,
                                              const std::filesystem::path& data, double cycleLimit,
                                              std::string& error) {
    RaceSimulator::Setup setup;
    setup.contentFolder = content;
    setup.dataFolder = data;
    setup.seed = options.seed;
    setup.skill = Engine::BotSkill::Skilled();
    setup.cycleLimitSeconds = cycleLimit;
    std::unique_ptr<RaceSimulator> simulator = RaceSimulator::Start(setup, error);
    if (simulator) {
        Engine::PlatformServices::SetVibrator(std::make_unique<SilentVibrator>());
    }
    return simulator;
}

// Plays `races` cycles timing every frame; the first frame's end is in the sampler.
std::optional<FrameFigures> MeasureFrames(RaceSimulator& simulator, FrameSampler& sampler, int races,
                                          std::string& error) {
    Engine::App& app = simulator.GetApp();
    Engine::Scene& scene = simulator.GetScene();
    int framesInRace = 0;
    app.SetBeforeFrame([&] {
        framesInRace = InGame() ? framesInRace + 1 : 0;
        sampler.BeforeFrame(framesInRace > kSettleFrames, [&] { simulator.Bot().Step(app.FrameLength()); });
    });
    scene.SetTickObserver(&sampler);
    FrameFigures figures;
    for (int race = 0; race < races; ++race) {
        const std::optional<RaceReport> report = simulator.PlayCycle(error);
        if (!report) {
            scene.SetTickObserver(nullptr);
            error = "race " + std::to_string(race + 1) + ": " + error;
            return std::nullopt;
        }
        figures.playerHits += report->playerHits;
        figures.perfectHits += report->perfectHits;
        figures.playerWins += report->victory ? 1 : 0;
    }
    scene.SetTickObserver(nullptr);
    app.SetBeforeFrame([&simulator, &app] { simulator.Bot().Step(app.FrameLength()); });

    figures.races = races;
    figures.steadyFrames = sampler.SteadyFrames();
    figures.game = SpreadOf(sampler.GameMicroseconds());
    figures.race = SpreadOf(sampler.RaceMicroseconds());
    figures.bot = SpreadOf(sampler.BotMicroseconds());
    const double frames = figures.steadyFrames > 0 ? static_cast<double>(figures.steadyFrames) : 1.0;
    figures.gameAllocationsPerFrame = static_cast<double>(sampler.GameAllocations()) / frames;
    figures.botAllocationsPerFrame = static_cast<double>(sampler.BotAllocations()) / frames;
    figures.allocationsPerFrame = figures.gameAllocationsPerFrame + figures.botAllocationsPerFrame;
    for (size_t i = 0; i < TickSectionCount; ++i) {
        figures.sectionMedians[i] = SpreadOf(sampler.SectionMicroseconds()[i]).median;
    }
    return figures;
}

// Loads one level template as the game does, a few times: its copy alone and the navigation mesh built
// for it (with the level in play switched off, so nothing else carves into it), then the whole load, and
// the whole load again as the first load of the level is (the navigation keeping no earlier build).
LevelLoad MeasureLoad(Engine::Scene& scene, Level::LevelsManager& manager, Level::LevelsLoader& loader,
                      Level::LevelInfo& level, int number) {
    LevelLoad load;
    load.number = number;
    load.name = level.GetNode().Name();
    if (const Engine::Node* trees = level.GetNode().Find("Trees")) {
        load.trees = trees->ChildCount();
    }
    Engine::NavigationWorld& navigation = scene.Service<Engine::NavigationWorld>();
    manager.SetInfo(&level);
    std::vector<double> copies;
    std::vector<double> meshes;
    std::vector<double> loads;
    std::vector<double> firstLoads;
    for (int i = 0; i < kLoadRepetitions; ++i) {
        Level::LevelInfo* playing = loader.CurrentLevel();
        if (playing != nullptr) {
            playing->GetNode().SetActive(false);
        }
        const Clock::time_point start = Clock::now();
        Engine::Node* copy = Engine::CopyTree(level.GetNode(), scene, nullptr, level.GetNode().Position(),
                                              level.GetNode().Rotation());
        const Clock::time_point copied = Clock::now();
        navigation.Synchronize();
        const Clock::time_point built = Clock::now();
        copies.push_back(Milliseconds(copied - start));
        meshes.push_back(Milliseconds(built - copied));
        scene.Destroy(copy);
        scene.FlushDestroyed();
        if (playing != nullptr) {
            playing->GetNode().SetActive(true);
        }
        navigation.Synchronize();

        const Clock::time_point loadStart = Clock::now();
        loader.LoadLevel();
        loads.push_back(Milliseconds(Clock::now() - loadStart));
        scene.FlushDestroyed();
    }
    // As the first time the level is played: nothing of an earlier build of it kept.
    for (int i = 0; i < kLoadRepetitions; ++i) {
        navigation.ForgetBuiltLayers();
        const Clock::time_point loadStart = Clock::now();
        loader.LoadLevel();
        firstLoads.push_back(Milliseconds(Clock::now() - loadStart));
        scene.FlushDestroyed();
    }
    load.firstLoadMs = SpreadOf(firstLoads).median;
    load.copyMs = SpreadOf(copies).median;
    load.navMeshMs = SpreadOf(meshes).median;
    load.loadMs = SpreadOf(loads).median;
    return load;
}

// Every level of the catalogue, or only the first; the simulator is left between races, in the menu.
std::vector<LevelLoad> MeasureLoads(RaceSimulator& simulator, bool firstOnly) {
    Engine::Scene& scene = simulator.GetScene();
    auto* manager = scene.FindComponent<Level::LevelsManager>(true);
    auto* loader = scene.FindComponent<Level::LevelsLoader>(true);
    std::vector<LevelLoad> loads;
    if (manager == nullptr || loader == nullptr) {
        return loads;
    }
    int number = 0;
    for (const auto& set : manager->GetSettings().sets) {
        if (set.Get() == nullptr) {
            continue;
        }
        for (const auto& level : set->levels) {
            ++number;
            if (level.Get() != nullptr) {
                loads.push_back(MeasureLoad(scene, *manager, *loader, *level, number));
            }
            if (firstOnly) {
                return loads;
            }
        }
    }
    return loads;
}

// Whole cycles, seconds of play per second of the wall clock. The only clock read inside is one per frame,
// which splits the time by the game state the frame began in.
bool MeasureRealTime(RaceSimulator& simulator, int races, BenchFigures& figures, std::string& error) {
    Engine::App& app = simulator.GetApp();
    std::vector<StateTime>& split = figures.realtimeStates;
    // The state of each entry of `split`, compared by value so that a frame allocates nothing.
    std::vector<int> codes;
    split.reserve(16);
    codes.reserve(16);
    StateTime* current = nullptr;
    Clock::time_point frameStart;
    const auto closeFrame = [&](Clock::time_point now) {
        if (current != nullptr) {
            const double ms = Milliseconds(now - frameStart);
            current->ms += ms;
            current->frames += 1;
            current->longestFrameMs = std::max(current->longestFrameMs, ms);
        }
    };
    app.SetBeforeFrame([&] {
        const Clock::time_point now = Clock::now();
        closeFrame(now);
        const States::AState* top = TopState();
        const int code = top != nullptr ? static_cast<int>(top->Name()) : -1;
        const auto found = std::find(codes.begin(), codes.end(), code);
        if (found != codes.end()) {
            current = &split[static_cast<size_t>(found - codes.begin())];
        } else {
            codes.push_back(code);
            current =
                &split.emplace_back(StateTime{top != nullptr ? States::StateName(top->Name()) : "none"});
        }
        frameStart = now;
        simulator.Bot().Step(app.FrameLength());
    });
    uint64_t frames = 0;
    bool played = true;
    const Clock::time_point start = Clock::now();
    for (int race = 0; race < races && played; ++race) {
        const std::optional<RaceReport> report = simulator.PlayCycle(error);
        played = report.has_value();
        frames += played ? report->frames : 0;
    }
    const Clock::time_point end = Clock::now();
    closeFrame(end);
    app.SetBeforeFrame([&simulator, &app] { simulator.Bot().Step(app.FrameLength()); });
    if (!played) {
        return false;
    }
    figures.realtimeWallSeconds = std::chrono::duration<double>(end - start).count();
    figures.realtimeSecondsPlayed = static_cast<double>(frames) * app.FrameLength();
    figures.realtimeRaces = races;
    figures.realtimeFactor =
        figures.realtimeWallSeconds > 0.0 ? figures.realtimeSecondsPlayed / figures.realtimeWallSeconds : 0.0;
    return true;
}

// The first level as shipped and lengthened, one race and its load each.
bool MeasureGrowth(const BenchOptions& options, GrowthFigures& growth, std::string& error) {
    const std::filesystem::path longContent = FreshFolder("long-content");
    if (!WriteLongerLevels(options.contentFolder, longContent, options.lengthScale, error)) {
        return false;
    }
    growth.scale = options.lengthScale;
    const auto measure = [&](const std::filesystem::path& content, const char* name, FrameFigures& frames,
                             LevelLoad& load) {
        const std::filesystem::path data = FreshFolder(name);
        const double cycleLimit = 600.0 * options.lengthScale;
        auto simulator = StartSimulator(options, content, data, cycleLimit, error);
        bool ok = simulator != nullptr;
        if (ok) {
            FrameSampler sampler(kFramesPerRace * static_cast<size_t>(options.lengthScale));
            const std::optional<FrameFigures> measured = MeasureFrames(*simulator, sampler, 1, error);
            ok = measured.has_value();
            if (ok) {
                frames = *measured;
                const std::vector<LevelLoad> loads = MeasureLoads(*simulator, true);
                if (!loads.empty()) {
                    load = loads.front();
                }
            }
        }
        simulator.reset();
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
        return ok;
    };
    const bool ok = measure(options.contentFolder, "shipped", growth.shipped, growth.shippedLoad) &&
                    measure(longContent, "longer", growth.longer, growth.longerLoad);
    std::error_code ignored;
    std::filesystem::remove_all(longContent, ignored);
    return ok;
}

int Fail(const std::string& problem) {
    return Failure("bench", problem);
}

} // namespace

int RunBench(const BenchOptions& options) {
    BenchFigures figures;
    std::string error;
    const std::filesystem::path data = FreshFolder("data");
    {
        FrameSampler sampler(kFramesPerRace * static_cast<size_t>(options.races));
        auto simulator = StartSimulator(options, options.contentFolder, data, 600.0, error);
        if (!simulator) {
            return Fail(error);
        }
        const std::optional<FrameFigures> frames = MeasureFrames(*simulator, sampler, options.races, error);
        if (!frames) {
            return Fail(error);
        }
        figures.frames = *frames;
        if (const auto firstTick = sampler.FirstTickEnd()) {
            figures.startupMs = Milliseconds(*firstTick - kProgramStart);
        }
        if (!MeasureRealTime(*simulator, options.races, figures, error)) {
            return Fail(error);
        }
        figures.loads = MeasureLoads(*simulator, false);
        figures.peakRssMb = PeakRssMb();
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    std::printf("%s", FormatFigures(figures).c_str());
    nlohmann::ordered_json json = FiguresJson(figures);

    if (options.longLevel) {
        GrowthFigures growth;
        if (!MeasureGrowth(options, growth, error)) {
            return Fail("the longer level: " + error);
        }
        std::printf("%s", FormatGrowth(growth).c_str());
        json["long_level"] = GrowthJson(growth);
    }
    std::fflush(stdout);
    if (!options.jsonFile.empty()) {
        std::ofstream out(options.jsonFile, std::ios::trunc);
        out << json.dump(2) << '\n';
        out.close();
        if (!out) {
            return Fail("cannot write " + options.jsonFile.string());
        }
    }
    return 0;
}

} // namespace Lumberlane
