#include "apps/lumberlane/command_line.h"

#include "apps/lumberlane/author/author_command.h"
#include "apps/lumberlane/author/level_author.h"
#include "apps/lumberlane/report/report_command.h"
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
    "  author     [--check] [DIR] write every level template of DIR (default content/) from its\n"
    "             description in DIR/level_descriptions; --check lists the templates that differ\n"
    "  report     [--races N] [--jobs N] [--out DIR] | --from FILE... [--out DIR]\n"
    "             play every level N times per bot skill (default 100) and write DIR/balance.md,\n"
    "             balance.csv, balance.svg and the race records; --from builds them from records\n"
    "  bench      [--seed S] time the headless loop over one full race: frames per second\n";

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
    Engine::ValidationReport report = Engine::ValidateContent(folder, registry);
    // A level written from a description must still be what the description writes.
    std::vector<std::string> authorProblems;
    const std::vector<AuthoredLevel> authored = AuthorLevels(folder, registry, authorProblems);
    for (const std::string& stale : StaleLevels(authored)) {
        report.problems.push_back(stale);
    }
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
    if (command == "report") {
        return RunReport(argc, argv);
    }
    if (command == "author") {
        return RunAuthor(argc, argv);
    }
    if (command == "bench") {
        return RunBench(argc, argv);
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
