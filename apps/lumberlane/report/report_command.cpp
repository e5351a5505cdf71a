#include "apps/lumberlane/report/report_command.h"

#include "apps/lumberlane/report/balance_sweep.h"
#include "apps/lumberlane/report/balance_table.h"
#include "engine/platform/atomic_file.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace Lumberlane {

namespace {

constexpr const char* Usage =
    "usage: lumberlane report [--races N] [--jobs N] [--out DIR] [--content DIR]\n"
    "       lumberlane report --from FILE... [--out DIR]\n";

int BadUsage(const std::string& problem) {
    std::fprintf(stderr, "lumberlane report: %s\n%s", problem.c_str(), Usage);
    return 2;
}

std::optional<int> PositiveWhole(std::string_view text) {
    int value = 0;
    const auto [end, result] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result != std::errc() || end != text.data() + text.size() || value < 1) {
        return std::nullopt;
    }
    return value;
}

// A bar on stderr, redrawn in place; only on a terminal, so logs and pipes stay clean.
class ProgressBar {
public:
    explicit ProgressBar(size_t total) : _total(total), _shown(isatty(STDERR_FILENO) == 1) {}
    ~ProgressBar() {
        if (_shown) {
            std::fprintf(stderr, "\n");
        }
    }
    void Show(size_t done) {
        if (!_shown || _total == 0) {
            return;
        }
        constexpr int Width = 40;
        const int filled = static_cast<int>(Width * done / _total);
        std::fprintf(stderr, "\r[%.*s%.*s] %zu/%zu races", filled, "########################################",
                     Width - filled, "                                        ", done, _total);
        std::fflush(stderr);
    }

private:
    size_t _total;
    bool _shown;
};

bool ReadRecords(const std::string& file, std::vector<RaceRecord>& records, std::vector<std::string>& problems) {
    std::ifstream in(file);
    if (!in) {
        problems.push_back(file + ": cannot be read");
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        std::string problem;
        if (auto record = FromJsonLine(line, problem)) {
            records.push_back(std::move(*record));
        } else {
            problems.push_back(file + ":" + std::to_string(number) + ": " + problem);
        }
    }
    return true;
}

} // namespace

int RunReport(int argc, char** argv) {
    int races = 100;
    int jobs = 1;
    std::string out = "balance-report";
    std::string content = "content";
    std::vector<std::string> from;
    bool reading = false;
    for (int i = 2; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--from") {
            reading = true;
            continue;
        }
        if (!option.starts_with("--") && reading) {
            from.emplace_back(option);
            continue;
        }
        reading = false;
        if (option != "--races" && option != "--jobs" && option != "--out" && option != "--content") {
            return BadUsage("unknown option '" + std::string(option) + "'");
        }
        if (i + 1 >= argc) {
            return BadUsage(std::string(option) + " needs a value");
        }
        const std::string_view value = argv[++i];
        if (option == "--races" || option == "--jobs") {
            const auto number = PositiveWhole(value);
            if (!number) {
                return BadUsage(std::string(option) + " needs a whole number of at least 1, not '" +
                                std::string(value) + "'");
            }
            (option == "--races" ? races : jobs) = *number;
        } else if (value.empty()) {
            return BadUsage(std::string(option) + " needs a folder");
        } else {
            (option == "--out" ? out : content) = value;
        }
    }
    if (reading && from.empty()) {
        return BadUsage("--from needs at least one file of race records");
    }
    std::vector<std::string> problems;
    std::vector<RaceRecord> records;
    std::string command;
    if (!from.empty()) {
        for (const std::string& file : from) {
            ReadRecords(file, records, problems);
            command += " " + file;
        }
        command = "lumberlane report --from" + command + " --out " + out;
    } else {
        std::string error;
        const std::vector<CatalogueLevel> catalogue = ReadCatalogue(content, error);
        if (catalogue.empty()) {
            std::fprintf(stderr, "lumberlane report: %s\n", error.empty() ? "the catalogue has no levels" : error.c_str());
            return 1;
        }
        std::vector<CatalogueLevel> chosen;
        const char* only = std::getenv("TUNE_LEVELS");
        for (const auto& level : catalogue) {
            if (!only || (std::string(",") + only + ",").find("," + std::to_string(level.number) + ",") != std::string::npos) chosen.push_back(level);
        }
        const char* skills = std::getenv("TUNE_SKILLS");
        std::vector<std::string> ladder{"idle", "weak", "median", "skilled"};
        if (skills) { ladder.clear(); std::string all = skills; size_t p = 0; while (p <= all.size()) { size_t c = all.find(',', p); if (c == std::string::npos) c = all.size(); ladder.push_back(all.substr(p, c - p)); p = c + 1; } }
        const std::vector<SweepRace> plan = PlanSweep(chosen, ladder, races);
        ProgressBar bar(plan.size());
        records = RunSweep(content, plan, jobs, [&](size_t done) { bar.Show(done); }, problems);
        command = "lumberlane report --races " + std::to_string(races) + " --jobs " + std::to_string(jobs) + " --out " + out;
    }
    std::error_code error;
    std::filesystem::create_directories(out, error);
    const std::vector<BalanceRow> rows = Tabulate(records);
    const auto write = [&](const char* name, const std::string& text) {
        std::string problem;
        if (!Engine::AtomicFile::Replace(std::filesystem::path(out) / name, text, problem)) {
            problems.push_back(std::string(name) + ": " + problem);
        }
    };
    if (from.empty()) {
        std::string lines;
        for (const RaceRecord& record : records) {
            lines += ToJsonLine(record) + "\n";
        }
        write("records.jsonl", lines);
    }
    write("balance.csv", BalanceCsv(rows));
    write("balance.svg", BalanceSvg(rows));
    write("balance.md", BalanceMarkdown(rows, command, "balance.svg"));
    for (const std::string& problem : problems) {
        std::fprintf(stderr, "lumberlane report: %s\n", problem.c_str());
    }
    std::printf("%zu races over %zu level and skill pairs; wrote %s/balance.md, balance.csv and balance.svg\n",
                records.size(), rows.size(), out.c_str());
    return problems.empty() ? 0 : 1;
}

} // namespace Lumberlane
