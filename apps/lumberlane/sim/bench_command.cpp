/*
 * Measures the speed of the headless race loop. It finds the content folder, starts a simulator on
 * an emptied temporary data folder, times one cycle and divides the frames run by the seconds
 * taken. Failures along the way become the exit status, and once the simulator has been set up the
 * temporary folder is removed on success and failure alike.
 */
#include "apps/lumberlane/commands.h"
#include "apps/lumberlane/sim/content_folder.h"
#include "apps/lumberlane/sim/race_simulator.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>

namespace Lumberlane {

namespace {

struct BenchArguments {
    uint32_t seed = 1;
    std::string contentOption;
};

// Plays one full cycle with a skilled bot from a fresh data folder and prints how many frames per second
// the headless loop ran, measured on the wall clock.
int RunBench(const BenchArguments& arguments) {
    std::string error;
    const auto content = ContentFolder::Find(arguments.contentOption, error);
    if (!content) {
        return Failure("bench", error);
    }
    std::error_code ignored;
    // Seed 7 gives lumberlane-bench-7. If the system names no temporary folder, the path before it
    // is empty and the folder lands in the working folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path(ignored) /
                                         ("lumberlane-bench-" + std::to_string(arguments.seed));
    // Clears what an interrupted run may have left, so that saved data cannot change the race
    // being timed. A folder that does not exist is no error here.
    std::filesystem::remove_all(folder, ignored);
    RaceSimulator::Setup setup;
    setup.contentFolder = *content;
    setup.dataFolder = folder;
    setup.seed = arguments.seed;
    setup.skill = Engine::BotSkill::Skilled();
    // The block below ends the simulator's life before its data folder is deleted.
    int status = 0;
    {
        auto simulator = RaceSimulator::Start(setup, error);
        if (!simulator) {
            status = Failure("bench", error);
        } else {
            // Taken after the start, so start-up counts neither as frames nor as time. A counter
            // going from 120 to 7320 in 0.5 s means 7200 frames and 14400 frames per second.
            const uint64_t framesBefore = simulator->FramesRun();
            const auto start = std::chrono::steady_clock::now();
            const auto report = simulator->PlayCycle(error);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!report) {
                status = Failure("bench", error);
            } else {
                const uint64_t frames = simulator->FramesRun() - framesBefore;
                // The cast matches %llu on platforms where uint64_t is another type, and a
                // measured time of zero prints 0 instead of dividing by it.
                std::printf("bench: one full cycle (level %d, %.2f s of race), %llu frames in %.3f s: %.0f "
                            "frames per second\n",
                            report->level, report->raceSeconds, static_cast<unsigned long long>(frames),
                            seconds, seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0);
            }
        }
    }
    std::filesystem::remove_all(folder, ignored);
    return status;
}

} // namespace

void AddBenchCommand(CLI::App& app, CommandContext& context) {
    auto arguments = std::make_shared<BenchArguments>();
    CLI::App* command =
        AddCommand(app, "bench", "time the headless loop over one full race: frames per second");
    command->add_option("--seed", arguments->seed, "the race's seed (default 1)");
    command->add_option("--content", arguments->contentOption, "the content folder");
    command->callback([&context, arguments] { context.status = RunBench(*arguments); });
}

} // namespace Lumberlane
