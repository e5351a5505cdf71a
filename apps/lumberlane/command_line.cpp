#include "apps/lumberlane/command_line.h"

#include "apps/lumberlane/bench/bench_command.h"
#include "apps/lumberlane/schema_command.h"
#include "apps/lumberlane/sim/sim_command.h"
#include "engine/app/engine_types.h"
#include "engine/content/content_validator.h"
#include "engine/content/type_registry.h"
#include "game/composition/game_types.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace Lumberlane {

namespace {

constexpr const char* kUsage =
    "usage: lumberlane [--version] [--help] <command> [options]\n"
    "commands:\n"
    "  sim        [--races N] [--seed S] [--skill idle|weak|median|skilled] [--data-dir DIR] [--content "
    "DIR]\n"
    "             play N full races headless with the bot player (default 3, seed 1, median);\n"
    "             one line per race: level, winner, race time, the player's hits\n"
    "  play       play in a desktop window (not built yet)\n"
    "  validate   [DIR] check every content file under DIR (default content/) and print each problem\n"
    "  schema     [DIR] write the JSON Schema of every content document kind into DIR (default\n"
    "             content/schema/), for editors and the content tests\n"
    "  bench      [--seed S] [--races N] [--content DIR] [--json FILE] [--long-level]\n"
    "             play races with a skilled bot and print where the time goes: the race frame and\n"
    "             its phases, allocations, level loads, start-up, peak memory, real-time factor;\n"
    "             --long-level also races the first level at ten times its length\n";

void PrintVersion() {
    std::printf("lumberlane %s\n", LUMBERLANE_VERSION);
}

int UsageError(std::string_view problem) {
    std::fprintf(stderr, "lumberlane: %.*s\n%s", static_cast<int>(problem.size()), problem.data(), kUsage);
    return 2;
}

// Every type content files can name: the engine's, then the game's.
void RegisterContentTypes(Engine::TypeRegistry& registry) {
    Engine::RegisterEngineTypes(registry);
    Game::RegisterGameTypes(registry);
}

int RunValidate(int argc, char** argv) {
    if (argc > 3) {
        return UsageError("validate takes at most one folder");
    }
    const std::string folder = argc == 3 ? argv[2] : "content";
    if (folder.starts_with("-")) {
        return UsageError("unknown option '" + folder + "'");
    }
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Shared();
    RegisterContentTypes(registry);
    const Engine::ValidationReport report = Engine::ValidateContent(folder, registry);
    for (const std::string& problem : report.problems) {
        std::printf("%s\n", problem.c_str());
    }
    std::printf("%zu file%s checked, %zu problem%s\n", report.files, report.files == 1 ? "" : "s",
                report.problems.size(), report.problems.size() == 1 ? "" : "s");
    return report.problems.empty() ? 0 : 1;
}

int RunSchema(int argc, char** argv) {
    if (argc > 3) {
        return UsageError("schema takes at most one folder");
    }
    const std::string folder = argc == 3 ? argv[2] : "content/schema";
    if (folder.starts_with("-")) {
        return UsageError("unknown option '" + folder + "'");
    }
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Shared();
    RegisterContentTypes(registry);
    return WriteSchemas(folder, registry);
}

} // namespace

int RunCommandLine(int argc, char** argv) {
    if (argc < 2) {
        PrintVersion();
        std::printf("%s", kUsage);
        return 0;
    }
    std::string_view command = argv[1];
    if (command == "--version") {
        PrintVersion();
        return 0;
    }
    if (command == "--help" || command == "-h") {
        std::printf("%s", kUsage);
        return 0;
    }
    if (command == "validate") {
        return RunValidate(argc, argv);
    }
    if (command == "schema") {
        return RunSchema(argc, argv);
    }
    if (command == "sim") {
        return RunSim(argc, argv);
    }
    if (command == "bench") {
        return RunBenchCommand(argc, argv);
    }
    if (command == "play") {
        PrintVersion();
        std::printf("'%.*s' is not built yet.\n%s", static_cast<int>(command.size()), command.data(), kUsage);
        return 0;
    }
    if (command.starts_with("-")) {
        return UsageError("unknown option '" + std::string(command) + "'");
    }
    return UsageError("unknown command '" + std::string(command) + "'");
}

} // namespace Lumberlane
