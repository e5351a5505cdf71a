#include "apps/lumberlane/sim/sim_command.h"

#include "apps/lumberlane/sim/race_simulator.h"
#include "engine/platform/data_directory.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace Lumberlane {

namespace {

struct SimArguments {
    int races = 3;
    uint32_t seed = 1;
    std::string skill = "median";
    std::string dataDir;
    std::string contentDir = "content";
};

int BadUsage(std::string_view command, const std::string& problem) {
    std::fprintf(stderr, "lumberlane %.*s: %s\n", static_cast<int>(command.size()), command.data(),
                 problem.c_str());
    return 2;
}

template <typename T> std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    const auto [end, result] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Reads `--name value` pairs from argv[2] on (--races, --skill and --data-dir only when allowed). Returns the
// problem, or nothing.
std::optional<std::string> ParseOptions(int argc, char** argv, bool allowRacesSkillData, SimArguments& out) {
    for (int i = 2; i < argc; ++i) {
        const std::string_view option = argv[i];
        const bool known =
            option == "--seed" || option == "--content" ||
            (allowRacesSkillData && (option == "--races" || option == "--skill" || option == "--data-dir"));
        if (!known) {
            return "unknown option '" + std::string(option) + "'";
        }
        if (i + 1 >= argc) {
            return std::string(option) + " needs a value";
        }
        const std::string_view value = argv[++i];
        if (option == "--races") {
            const auto races = ParseWhole<int>(value);
            if (!races || *races < 1) {
                return "--races needs a whole number of at least 1, not '" + std::string(value) + "'";
            }
            out.races = *races;
        } else if (option == "--seed") {
            const auto seed = ParseWhole<uint32_t>(value);
            if (!seed) {
                return "--seed needs a whole number from 0 to 4294967295, not '" + std::string(value) + "'";
            }
            out.seed = *seed;
        } else if (option == "--skill") {
            if (!Engine::BotSkill::Named(value)) {
                return "--skill must be idle, weak, median or skilled, not '" + std::string(value) + "'";
            }
            out.skill = value;
        } else if (option == "--data-dir") {
            if (value.empty()) {
                return "--data-dir needs a folder";
            }
            out.dataDir = value;
        } else {
            out.contentDir = value;
        }
    }
    return std::nullopt;
}

} // namespace

int RunSim(int argc, char** argv) {
    SimArguments arguments;
    if (const auto problem = ParseOptions(argc, argv, true, arguments)) {
        return BadUsage("sim", *problem);
    }
    RaceSimulator::Setup setup;
    setup.contentFolder = arguments.contentDir;
    setup.dataFolder = Engine::DataDirectory::Resolve(arguments.dataDir);
    setup.seed = arguments.seed;
    setup.skill = *Engine::BotSkill::Named(arguments.skill);
    std::string error;
    auto simulator = RaceSimulator::Start(setup, error);
    if (!simulator) {
        std::fprintf(stderr, "lumberlane sim: %s\n", error.c_str());
        return 1;
    }
    for (int race = 1; race <= arguments.races; ++race) {
        const auto report = simulator->PlayCycle(error);
        if (!report) {
            std::fprintf(stderr, "lumberlane sim: race %d: %s\n", race, error.c_str());
            return 1;
        }
        std::printf("%s\n", FormatRaceLine(race, *report).c_str());
        std::fflush(stdout);
    }
    return 0;
}

} // namespace Lumberlane
