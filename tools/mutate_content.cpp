// Value-mutation harness over the shipped content: each mutation changes one value of one content file
// (a number to an extreme, a string to another, a key deleted, a list emptied or an element duplicated or
// dropped), runs `lumberlane validate` on the changed copy and, when it passes, plays one race with
// `lumberlane sim --races 1`. Both run as child processes with time and memory limits. A signal, a
// sanitizer report, a hang, runaway memory, a refusal that names no file or a race that does not end is
// a finding, printed with the mutation that caused it. Seeded: the same seed makes the same mutations.
//
//   mutate_content --program build/fuzz/apps/lumberlane/lumberlane --content content
//                  [--mutations 300] [--seed 1] [--sanitized] [--seconds 60] [--memory-mb 2048]
#include "tools/hostile/child_process.h"
#include "tools/hostile/content_edit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// program and content have no usable default and must be given; Parse checks that. memoryMb is
// both the limit set on the child processes and the base of the high-memory finding in main.
struct Options {
    std::string program;
    fs::path content;
    size_t mutations = 300;
    uint64_t seed = 1;
    bool sanitized = false;
    int seconds = 60;
    size_t memoryMb = 2048;
};

// One value of one file.
struct Site {
    // Relative to the content folder with forward slashes, so it can be compared with level paths
    // and used under the copy.
    std::string file;
    std::string pointer;
    bool inObject = false; // its key can be deleted
};

// One planned change, ready for SetAt. description is only for the report and does not affect what
// is applied.
struct Mutation {
    std::string file;
    std::string pointer;
    std::optional<json> value; // nullopt: delete
    std::string description;
};

// Escapes a key for use in a JSON pointer, where / separates steps and ~ starts an escape: a/b~c
// becomes a~1b~0c. Going character by character keeps a ~ that was just written from being escaped
// again.
std::string Token(const std::string& key) {
    std::string token;
    for (char c : key) {
        token += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
    }
    return token;
}

// Walks the document depth first and records containers as well as the values in them, but not the
// root. {"a": [1, "x"]} gives the sites /a, /a/0 and /a/1 and adds x to strings. Repeated strings
// are kept, so common ones are drawn more often.
void CollectSites(const json& value, const std::string& file, const std::string& pointer, bool inObject,
                  std::vector<Site>& sites, std::vector<std::string>& strings) {
    if (!pointer.empty()) {
        sites.push_back({file, pointer, inObject});
    }
    if (value.is_string()) {
        strings.push_back(value.get<std::string>());
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it.key() != "$schema") {
                CollectSites(it.value(), file, pointer + "/" + Token(it.key()), true, sites, strings);
            }
        }
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) {
            CollectSites(value[i], file, pointer + "/" + std::to_string(i), false, sites, strings);
        }
    }
}

// Chooses a change that fits the type of the value at the site and returns it without touching the
// document. The number and order of random draws are part of what a seed means: adding or moving
// one changes every later mutation. strings must not be empty.
Mutation Mutate(const Site& site, const json& document, const std::vector<std::string>& strings,
                std::mt19937_64& random) {
    const json& value = document.at(json::json_pointer(site.pointer));
    // A plain modulo on the engine's output is used because the standard fixes the engine's
    // sequence, while the results of its distributions differ between libraries. count must be
    // above zero.
    const auto pick = [&](size_t count) { return static_cast<size_t>(random() % count); };
    Mutation mutation{site.file, site.pointer, std::nullopt, ""};
    // About one object member in six is deleted outright. For an array element the test stops
    // before drawing; elements are dropped through their array instead.
    if (site.inObject && pick(6) == 0) {
        mutation.description = "deleted";
        return mutation;
    }
    if (value.is_number()) {
        static const double extremes[] = {0,     -1,           1e38,          -1e38, 1e13,
                                          -1e13, 2147483647.0, -2147483648.0, 1e-30, 1e300};
        // The two extra choices derive from the current value: with ten extremes, choice 10
        // multiplies by 1000 and choice 11 flips the sign, so 2.5 becomes 2500 or -2.5.
        const size_t choice = pick(std::size(extremes) + 2);
        if (choice < std::size(extremes)) {
            // The extremes are doubles, so an integer site receives a floating-point number: -1 is
            // written as -1.0.
            mutation.value = extremes[choice];
        } else {
            mutation.value = value.get<double>() * (choice == std::size(extremes) ? 1000.0 : -1.0);
        }
    } else if (value.is_string()) {
        switch (pick(4)) {
        case 0:
            mutation.value = "";
            break;
        case 1:
            mutation.value = std::string(5000, 'x');
            break;
        case 2:
            mutation.value = "../outside.json";
            break;
        default:
            // Takes a string seen anywhere in the content, so the result is often a plausible name
            // in the wrong place.
            mutation.value = strings[pick(strings.size())];
            break;
        }
    } else if (value.is_boolean()) {
        mutation.value = !value.get<bool>();
    } else if (value.is_null()) {
        mutation.value = pick(2) == 0 ? json(0) : json("x");
    } else if (value.is_array()) {
        json changed = value;
        // An empty array has nothing to duplicate or drop, and drawing from zero elements would
        // divide by zero, so it goes straight to the null case.
        const size_t choice = value.empty() ? 3 : pick(3);
        if (choice == 0) {
            changed = json::array();
            mutation.description = "emptied";
        } else if (choice == 1) {
            changed.push_back(value[pick(value.size())]);
            mutation.description = "an element duplicated";
        } else if (choice == 2) {
            changed.erase(pick(value.size()));
            mutation.description = "an element dropped";
        } else {
            changed.push_back(nullptr);
            mutation.description = "null appended";
        }
        mutation.value = std::move(changed);
    } else if (value.is_object()) {
        json changed = value;
        if (!changed.empty()) {
            auto it = changed.begin();
            std::advance(it, static_cast<long>(pick(changed.size())));
            // Built before the erase, which invalidates the iterator the key is read from.
            mutation.description = "key '" + it.key() + "' deleted";
            changed.erase(it);
        } else {
            changed["extra"] = 1;
            mutation.description = "key 'extra' added";
        }
        mutation.value = std::move(changed);
    }
    // Deletions, arrays and objects have described themselves by now; this covers the scalar
    // kinds. The cut at 60 characters keeps the 5000-character string from flooding the report.
    if (mutation.description.empty() && mutation.value) {
        std::string text = mutation.value->dump();
        mutation.description = "set to " + (text.size() > 60 ? text.substr(0, 60) + "..." : text);
    }
    return mutation;
}

// The last `count` lines of a program's output, for a finding's report.
std::string LastLines(const std::string& text, size_t count) {
    // Trailing newlines are passed over first so they do not count as lines. For "a\nb\nc\n" and a
    // count of 2 the walk stops after the newline behind a and returns "b\nc\n". Text with fewer
    // lines comes back whole.
    size_t start = text.size();
    while (start > 0 && text[start - 1] == '\n') {
        --start;
    }
    for (size_t lines = 0; start > 0; --start) {
        if (text[start - 1] == '\n' && ++lines == count) {
            break;
        }
    }
    return text.substr(start);
}

// A value option at the very end of the line has nothing to take and falls through to the error
// branch. Numbers that cannot be converted throw, which main turns into a message and exit code 2.
bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--sanitized") {
            options.sanitized = true;
        } else if (arg == "--program" && hasValue) {
            options.program = argv[++i];
        } else if (arg == "--content" && hasValue) {
            options.content = argv[++i];
        } else if (arg == "--mutations" && hasValue) {
            options.mutations = std::stoul(argv[++i]);
        } else if (arg == "--seed" && hasValue) {
            options.seed = std::stoull(argv[++i]);
        } else if (arg == "--seconds" && hasValue) {
            options.seconds = std::stoi(argv[++i]);
        } else if (arg == "--memory-mb" && hasValue) {
            options.memoryMb = std::stoul(argv[++i]);
        } else {
            std::fprintf(stderr, "mutate_content: unknown or incomplete option '%s'\n", arg.c_str());
            return false;
        }
    }
    if (options.program.empty() || options.content.empty()) {
        std::fprintf(stderr, "mutate_content: --program and --content are needed\n");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        if (!Parse(argc, argv, options)) {
            return 2;
        }
    } catch (const std::exception&) {
        std::fprintf(stderr, "mutate_content: a number option is not a number\n");
        return 2;
    }
    std::vector<Site> sites;
    std::vector<std::string> strings;
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(options.content)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && entry.path().extension() == ".json" &&
            !name.ends_with(".schema.json")) {
            files.push_back(entry.path().lexically_relative(options.content).generic_string());
        }
    }
    // Directory order is unspecified. Sorting fixes the order of sites and strings, without which
    // the same seed would pick different values on another machine.
    std::sort(files.begin(), files.end());
    // The process id keeps runs going on at the same time out of each other's folders.
    const fs::path work = fs::temp_directory_path() / ("lumberlane_mutate_" + std::to_string(getpid()));
    Hostile::ContentCopy copy(options.content, work / "content");
    // Level templates are written from their descriptions, and `validate` refuses a template that is not
    // what its description writes: a mutated template stands as a level edited by hand (its description
    // goes), and a mutated description writes its templates again, so that both kinds of mutation can
    // reach a race instead of stopping at that check.
    std::map<std::string, std::string> descriptionOfLevel;
    for (const std::string& file : files) {
        CollectSites(copy.Read(file), file, "", false, sites, strings);
        if (file.starts_with("level_descriptions/")) {
            const json description = copy.Read(file);
            const json* level = description.contains("fields") ? &description["fields"] : nullptr;
            // The level field is used as the template's path, so that a mutated template can be
            // traced back to the description that writes it.
            if (level != nullptr && level->contains("level") && (*level)["level"].is_string()) {
                descriptionOfLevel[(*level)["level"].get<std::string>()] = file;
            }
        }
    }
    // Both lists are drawn from with a modulo of their size, so neither may be empty.
    if (sites.empty() || strings.empty()) {
        std::fprintf(stderr, "mutate_content: no values under %s\n", options.content.c_str());
        return 2;
    }
    Hostile::ChildLimits limits;
    limits.wallTime = std::chrono::seconds(options.seconds);
    // Sanitizers reserve far more address space than they use, so a sanitized program is limited
    // by resident memory instead.
    if (options.sanitized) {
        limits.residentMb = options.memoryMb;
    } else {
        limits.addressSpaceMb = options.memoryMb;
    }
    // Kept beside the content copy, not inside it, so that what a race writes is not taken for
    // content.
    const fs::path data = work / "data";

    std::mt19937_64 random(options.seed);
    size_t refused = 0, played = 0, findings = 0;
    double slowest = 0;
    long largestKb = 0;
    // Checks one run for trouble that is a finding whatever the command was, leaving exit codes to
    // the caller. It returns whether finding is still empty, so a finding left by an earlier run
    // also gives false and stops the chain.
    const auto judge = [&](const Hostile::ChildResult& run, const char* what, std::string& finding) {
        slowest = std::max(slowest, run.seconds);
        largestKb = std::max(largestKb, run.maxResidentKb);
        if (!run.Exited()) {
            finding = std::string(what) + " " + run.Describe();
        } else if (run.SanitizerReport()) {
            finding = std::string(what) + " sanitizer report";
        } else if (run.maxResidentKb > static_cast<long>(options.memoryMb) * 1024 * 9 / 10) {
            finding = std::string(what) + " used " + std::to_string(run.maxResidentKb / 1024) + " MiB";
        }
        return finding.empty();
    };
    // Each mutation starts from restored content and ends as exactly one of refused, played or a
    // finding, so the three counts add up to the number of mutations.
    for (size_t i = 0; i < options.mutations; ++i) {
        const Site& site = sites[random() % sites.size()];
        json document = copy.Read(site.file);
        const Mutation mutation = Mutate(site, document, strings, random);
        Hostile::SetAt(document, mutation.pointer, mutation.value);
        copy.Write(mutation.file, document);
        const std::string label = "#" + std::to_string(i) + " " + mutation.file + " " + mutation.pointer +
                                  ": " + mutation.description;

        std::string finding;
        if (const auto described = descriptionOfLevel.find(mutation.file);
            described != descriptionOfLevel.end()) {
            // Only the copy's description is removed; Restore brings it back after this mutation.
            fs::remove(copy.Folder() / described->second);
        } else if (mutation.file.starts_with("level_descriptions/")) {
            const Hostile::ChildResult author =
                Hostile::RunChild({options.program, "author", copy.Folder().string()}, limits);
            // The exit code of author is not looked at, since validate runs next on whatever it
            // left. A finding here survives a clean validate run and keeps the race from starting.
            judge(author, "author", finding);
        }
        const Hostile::ChildResult validate =
            Hostile::RunChild({options.program, "validate", copy.Folder().string()}, limits);
        std::string output = validate.err;
        if (judge(validate, "validate", finding)) {
            // Exit code 1 is an orderly refusal and counts as such only if the output names a
            // file, recognised by ".json: ". Code 0 goes on to the race, and other codes are
            // findings.
            if (validate.exitCode == 1) {
                if (validate.out.find(".json: ") != std::string::npos) {
                    ++refused;
                } else {
                    finding = "validate refused without naming a file";
                    output = validate.out;
                }
            } else if (validate.exitCode != 0) {
                finding = "validate " + validate.Describe();
            } else {
                // Removes what the previous race saved, so one mutation cannot affect the result
                // of the next.
                fs::remove_all(data);
                // The race seed stays 1 whatever --seed says, so races differ by their content and
                // not by their own random numbers.
                const Hostile::ChildResult sim =
                    Hostile::RunChild({options.program, "sim", "--races", "1", "--seed", "1", "--content",
                                       copy.Folder().string(), "--data-dir", data.string()},
                                      limits);
                output = sim.out + sim.err;
                if (judge(sim, "sim", finding)) {
                    // A zero exit code alone is not enough: the result line for race 1 must also
                    // be there, which shows that the race reached its end.
                    if (sim.exitCode == 0 && sim.out.find("race 1: ") != std::string::npos) {
                        ++played;
                    } else {
                        finding = "sim " + sim.Describe() + " without finishing its race";
                    }
                }
            }
        }
        if (!finding.empty()) {
            ++findings;
            std::printf("FINDING %s\n  %s\n%s\n", label.c_str(), finding.c_str(),
                        LastLines(output, 6).c_str());
        }
        // Must run after every mutation, with or without a finding. The sites were collected from
        // unchanged content, and their pointers may not resolve in a file that is still mutated.
        copy.Restore();
        // Pushes findings out at once, so they are not lost in the buffer if a long run is
        // stopped.
        std::fflush(stdout);
    }
    fs::remove_all(work);
    std::printf("%zu mutations (seed %llu): %zu refused by validate, %zu played, %zu findings; slowest run "
                "%.1f s, largest %ld MiB\n",
                options.mutations, static_cast<unsigned long long>(options.seed), refused, played, findings,
                slowest, largestKb / 1024);
    // Exit code 1 means at least one finding; 2 is kept for bad options or content without values.
    return findings == 0 ? 0 : 1;
}
