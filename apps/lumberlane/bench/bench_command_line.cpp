/*
 * Registers the `bench` subcommand and binds its flags to a set of arguments that the parser fills
 * in. Once the command is chosen, its callback resolves the content folder, completes a copy of
 * the options and runs the benchmark. The outcome of either step reaches the caller through the
 * context's status.
 */
#include "apps/lumberlane/bench/bench_command.h"
#include "apps/lumberlane/commands.h"
#include "apps/lumberlane/sim/content_folder.h"

#include <memory>
#include <string>

namespace Lumberlane {

namespace {

struct BenchArguments {
    BenchOptions options;
    std::string contentOption;
    std::string jsonFile;
};

} // namespace

void AddBenchCommand(CLI::App& app, CommandContext& context) {
    // The parser writes into these fields and runs the callback after this function has returned,
    // so the callback's shared pointer keeps them alive.
    auto arguments = std::make_shared<BenchArguments>();
    CLI::App* command =
        AddCommand(app, "bench",
                   "play races with a skilled bot and print where the time goes: the race frame "
                   "and its phases, allocations, level loads, start-up, peak memory, real-time "
                   "factor");
    command->add_option("--seed", arguments->options.seed, "the races' seed (default 1)");
    command->add_option("--races", arguments->options.races, "races measured frame by frame (default 6)")
        ->check(CLI::Range(1, 1000));
    command->add_option("--content", arguments->contentOption, "the content folder");
    command->add_option("--json", arguments->jsonFile,
                        "also write the figures into this file as one JSON object");
    command->add_flag("--long-level", arguments->options.longLevel,
                      "then race the first level as shipped and at ten times its length, side by side");
    command->callback([&context, arguments] {
        std::string error;
        // The folder is resolved first, so a failed search sets the status and no race is played.
        const auto content = ContentFolder::Find(arguments->contentOption, error);
        if (!content) {
            context.status = Failure("bench", error);
            return;
        }
        BenchOptions options = arguments->options;
        options.contentFolder = *content;
        options.jsonFile = arguments->jsonFile;
        context.status = RunBench(options);
    });
}

} // namespace Lumberlane
