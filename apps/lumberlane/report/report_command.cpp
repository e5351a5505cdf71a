/*
 * Builds the balance report from race records that are either played now by a sweep or read back
 * from files. Both sources fill the same list, which is tabulated once into rows; the CSV, the
 * chart and the markdown text are made from those rows and written to the output folder. Parsing
 * the command line fills a shared argument struct, and the command's callback then runs the report
 * and stores its exit status in the context.
 */
#include "apps/lumberlane/commands.h"
#include "apps/lumberlane/report/balance_sweep.h"
#include "apps/lumberlane/report/balance_table.h"
#include "apps/lumberlane/sim/content_folder.h"
#include "engine/platform/atomic_file.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace Lumberlane {

namespace {

// The initial values are the command's defaults: an option that is not given leaves its field
// untouched.
struct ReportArguments {
    int races = 100;
    int jobs = 1;
    std::string out = "balance-report";
    std::string contentOption;
    std::vector<std::string> from;
};

// A bar on stderr, redrawn in place; only on a terminal, so logs and pipes stay clean.
class ProgressBar {
public:
    ProgressBar() : _shown(isatty(STDERR_FILENO) == 1) {}
    ~ProgressBar() {
        // Ends the bar's line so that later output starts on a fresh one; without a drawn bar
        // there is no line to end.
        if (_shown && _drawn) {
            std::fprintf(stderr, "\n");
        }
    }
    // Expects `done` to be at most `total`: beyond that the unsigned `Width - filled` would wrap
    // round to a huge padding.
    void Show(size_t done, size_t total) {
        if (!_shown || total == 0) {
            return;
        }
        constexpr size_t Width = 40;
        // Multiplies before dividing, since whole-number division of `done` by `total` would give
        // 0 until the end. With 25 of 200 races done this is 40 * 25 / 200 = 5 marks.
        const size_t filled = Width * done / total;
        std::fprintf(stderr, "\r[%s%s] %zu/%zu races", std::string(filled, '#').c_str(),
                     std::string(Width - filled, ' ').c_str(), done, total);
        std::fflush(stderr);
        _drawn = true;
    }

private:
    bool _shown;
    bool _drawn = false;
};

// The records of `sim --json` (or of an earlier report) in a file, one per line; blank lines are skipped.
bool ReadRecords(const std::string& file, std::vector<RaceRecord>& records, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot be read";
        return false;
    }
    std::string line;
    // The count goes up for blank lines too, so the number in an error message is the line's real
    // place in the file.
    for (int number = 1; std::getline(in, line); ++number) {
        // The carriage return counts as blank, so an empty line in a file with Windows line ends
        // is skipped as well.
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        std::string problem;
        auto record = RaceRecord::FromJson(line, problem);
        if (!record) {
            error = file + ":" + std::to_string(number) + ": " + problem;
            return false;
        }
        // Appends without clearing, which is how several files given to --from merge into one
        // list, in the order they were named.
        records.push_back(std::move(*record));
    }
    return true;
}

int RunReport(const ReportArguments& arguments) {
    std::vector<RaceRecord> records;
    std::string command;
    std::string error;
    // Naming files is what selects this branch; no content folder is looked up and no race is
    // played.
    if (!arguments.from.empty()) {
        command = "lumberlane report --from";
        for (const std::string& file : arguments.from) {
            if (!ReadRecords(file, records, error)) {
                return Failure("report", error);
            }
            command += " " + file;
        }
    } else {
        const auto content = ContentFolder::Find(arguments.contentOption, error);
        if (!content) {
            return Failure("report", error);
        }
        SweepOptions options;
        options.contentFolder = *content;
        options.races = arguments.races;
        options.jobs = arguments.jobs;
        // Lives in this block, so after a successful sweep its closing newline is out before the
        // summary is printed.
        ProgressBar bar;
        auto swept = RunBalanceSweep(
            options, [&](size_t done, size_t total) { bar.Show(done, total); }, error);
        if (!swept) {
            return Failure("report", error);
        }
        records = std::move(*swept);
        command = "lumberlane report --races " + std::to_string(arguments.races) + " --jobs " +
                  std::to_string(arguments.jobs);
    }
    // Completes the command line shown in the report. With the defaults it reads "lumberlane
    // report --races 100 --jobs 1 --out balance-report".
    command += " --out " + arguments.out;
    std::error_code made;
    std::filesystem::create_directories(arguments.out, made);
    const std::vector<BalanceRow> rows = Tabulate(records);
    std::vector<std::pair<std::string, std::string>> files{
        {"balance.csv", BalanceCsv(rows)},
        {"balance.svg", BalanceSvg(rows)},
        {"balance.md", BalanceMarkdown(rows, command, "balance.svg")},
    };
    // Records are saved just for a fresh sweep; with --from they already lie in the files that
    // were read.
    if (arguments.from.empty()) {
        std::string lines;
        for (const RaceRecord& record : records) {
            lines += record.ToJson() + "\n";
        }
        files.emplace_back("records.jsonl", std::move(lines));
    }
    // Stops at the first file that fails; the ones before it in the list have been replaced by
    // then.
    for (const auto& [name, text] : files) {
        if (!Engine::AtomicFile::Replace(std::filesystem::path(arguments.out) / name, text, error)) {
            return Failure("report", name + ": " + error);
        }
    }
    std::printf(
        "%zu races over %zu level and skill pairs: wrote balance.md, balance.csv and balance.svg to %s\n",
        records.size(), rows.size(), arguments.out.c_str());
    return 0;
}

} // namespace

void AddReportCommand(CLI::App& app, CommandContext& context) {
    // The options write into this struct and the callback reads it during parsing, after this
    // function has returned, so the callback shares ownership to keep it alive. `context` is held
    // by reference and must outlive the parsing too.
    auto arguments = std::make_shared<ReportArguments>();
    CLI::App* command =
        AddCommand(app, "report",
                   "play every shipped level N times with each bot skill (idle, weak, median, "
                   "skilled) and write the balance report into DIR: balance.md, balance.csv, "
                   "balance.svg and the races' records (records.jsonl)");
    command->add_option("--races", arguments->races, "races per level and skill (default 100)")
        ->check(CLI::Range(1, 1'000'000));
    command->add_option("--jobs", arguments->jobs, "worker processes (default 1)")
        ->check(CLI::Range(1, 1024));
    // A check passes by returning an empty text; other text is the error shown to the user.
    command->add_option("--out", arguments->out, "the folder to write (default balance-report)")
        ->check([](const std::string& value) { return value.empty() ? "--out needs a folder" : ""; });
    command->add_option("--content", arguments->contentOption, "the content folder");
    auto* from = command->add_option("--from", arguments->from,
                                     "build the report from these files of race records (sim --json, or an "
                                     "earlier report's records.jsonl) instead of playing");
    // Exclusion looks at what was given on the command line, so the defaults of these options do
    // not clash with --from. --out stays usable with both sources.
    command->get_option("--races")->excludes(from);
    command->get_option("--jobs")->excludes(from);
    command->get_option("--content")->excludes(from);
    command->callback([&context, arguments] { context.status = RunReport(*arguments); });
}

} // namespace Lumberlane
