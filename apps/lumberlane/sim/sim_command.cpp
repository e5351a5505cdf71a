/*
 * Adds the `sim` command and runs it: options are parsed into SimArguments, checked together, and
 * handed to RunRaces. Each finished race comes back through a callback that feeds the summary, the
 * JSON file, the printed line and the progress bar. The summary table is printed last, and only
 * when the whole run succeeded.
 */
#include "apps/lumberlane/commands.h"
#include "apps/lumberlane/sim/content_folder.h"
#include "apps/lumberlane/sim/progress_bar.h"
#include "apps/lumberlane/sim/race_runner.h"
#include "apps/lumberlane/sim/run_summary.h"
#include "engine/platform/data_directory.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace Lumberlane {

namespace {

// Options that need no further work are parsed straight into `options`. The others are kept as
// text until RunSim resolves or checks them.
struct SimArguments {
    SimOptions options;
    std::string contentOption;
    std::string dataOption;
    std::string shardOption;
    std::string jsonFile;
    bool quiet = false;
};

// "K/N" with 1 <= K <= N.
bool ParseShard(const std::string& text, int& shard, int& count) {
    // %n stores how many characters were read and is not counted in sscanf's result, hence the 2.
    // Comparing it with the length refuses trailing text: "2/5" reads 3 of 3 characters, while
    // "2/5x" reads 3 of 4.
    int used = 0;
    if (std::sscanf(text.c_str(), "%d/%d%n", &shard, &count, &used) != 2 ||
        used != static_cast<int>(text.size()) || count < 1 || shard < 1 || shard > count) {
        return false;
    }
    return true;
}

int RunSim(SimArguments& arguments) {
    SimOptions& options = arguments.options;
    if (!arguments.shardOption.empty() &&
        !ParseShard(arguments.shardOption, options.shard, options.shardCount)) {
        return Usage("sim", "--shard needs K/N with 1 <= K <= N, not '" + arguments.shardOption + "'");
    }
    // --level accepts only positive numbers, so level 0 means the run follows the saved
    // progression. There each race starts from what the one before it saved, so races cannot be
    // split up or recorded singly.
    if (options.level == 0 && (options.jobs > 1 || options.shardCount > 1 || !options.recordFile.empty())) {
        return Usage("sim",
                     "--jobs, --shard and --record need --level: races that follow the progression depend "
                     "on each other");
    }
    std::string error;
    const auto content = ContentFolder::Find(arguments.contentOption, error);
    if (!content) {
        return Failure("sim", error);
    }
    options.contentFolder = *content;
    options.dataFolder = Engine::DataDirectory::Resolve(arguments.dataOption);
    // The deleter closes the file on every return below, and unique_ptr does not call it while the
    // pointer is null.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> json(nullptr, std::fclose);
    if (!arguments.jsonFile.empty()) {
        // Mode "w" empties an existing file, so this waits until the options are checked and the
        // content folder is found.
        json.reset(std::fopen(arguments.jsonFile.c_str(), "w"));
        if (!json) {
            return Failure("sim", "cannot write '" + arguments.jsonFile + "'");
        }
    }
    RunSummary summary;
    int done = 0;
    std::optional<ProgressBar> progress;
    if (!arguments.quiet) {
        // The total is the number of races in this shard, not in the whole run, so that the bar
        // can fill up. It is drawn on stderr, which leaves stdout to the race lines.
        progress.emplace(
            stderr, static_cast<int>(RacesOfShard(options.races, options.shard, options.shardCount).size()));
    }
    const RunOutcome outcome = RunRaces(options, [&](const RaceRecord& record) {
        summary.Add(record);
        if (progress) {
            // The bar is taken off before the race line is printed and drawn again by Done
            // afterwards, so the two do not run together on a terminal.
            progress->Clear();
        }
        if (json) {
            std::fprintf(json.get(), "%s\n", record.ToJson().c_str());
            // Flushing after each race keeps the finished lines in the file even if the run is
            // killed later.
            std::fflush(json.get());
        }
        if (!arguments.quiet) {
            std::printf("race %d: level %d, winner %s, time %.2f s, player hits %d (%d perfect)\n",
                        record.race, record.level, record.winner.c_str(), record.raceTime, record.playerHits,
                        record.perfectHits);
            // Without this flush a buffered line could reach the terminal only after the bar has
            // been drawn again.
            std::fflush(stdout);
        }
        if (progress) {
            progress->Done(++done);
        }
    });
    // The bar is ended before the error or the table is printed.
    progress.reset();
    if (outcome.status != 0) {
        return outcome.status == ExitBadUsage ? Usage("sim", outcome.error) : Failure("sim", outcome.error);
    }
    if (const std::string table = summary.Table(); !arguments.quiet && !table.empty()) {
        std::printf("\n%s", table.c_str());
    }
    return 0;
}

} // namespace

void AddSimCommand(CLI::App& app, CommandContext& context) {
    auto arguments = std::make_shared<SimArguments>();
    // This reference points into the shared arguments, which the callback keeps alive, so the
    // fields bound below are still valid when the command line is parsed.
    SimOptions& options = arguments->options;
    CLI::App* command = AddCommand(app, "sim",
                                   "play full races headless with the bot player and print one line "
                                   "per race: level, winner, race time, the player's hits");
    command->add_option("--races", options.races, "races to play (default 3)")
        ->check(CLI::Range(1, 1'000'000'000));
    command->add_option("--seed", options.seed, "the run's seed, 0 to 4294967295 (default 1)");
    command->add_option("--skill", options.skill, "the bot's skill (default median)")
        ->check(CLI::IsMember({"idle", "weak", "median", "skilled"}));
    // A validator returns an error text, and an empty text means the value is accepted.
    command->add_option("--data-dir", arguments->dataOption, "the folder of saved values and analytics")
        ->check([](const std::string& value) { return value.empty() ? "--data-dir needs a folder" : ""; });
    command->add_option("--content", arguments->contentOption, "the content folder");
    command
        ->add_option("--level", options.level,
                     "play this level of the catalogue (from 1) every race, each race in a game of its own, "
                     "instead of following the saved progression")
        ->check(CLI::PositiveNumber);
    command->add_option("--jobs", options.jobs, "worker processes for a --level run (default 1)")
        ->check(CLI::Range(1, 1024));
    command->add_option("--shard", arguments->shardOption,
                        "K/N: play only every N-th race from race K, one slice of N (a --level run)");
    command->add_option("--json", arguments->jsonFile, "write one JSON line per race to FILE");
    command->add_option(
        "--record", options.recordFile,
        "write a replay file of each race of a --level run: FILE for one race, else FILE with "
        "the race's index added to its name");
    command->add_flag("--quiet,-q", arguments->quiet, "print nothing but errors");
    command->callback([&context, arguments] { context.status = RunSim(*arguments); });
}

} // namespace Lumberlane
