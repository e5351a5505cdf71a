#include "apps/lumberlane/command_line.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace Lumberlane {

namespace {

constexpr const char* kUsage =
    "usage: lumberlane [--version] [--help] <command> [options]\n"
    "commands:\n"
    "  sim        play full races headless with the bot player (not built yet)\n"
    "  play       play in a desktop window (not built yet)\n"
    "  validate   check every content file and print each problem (not built yet)\n"
    "  bench      time the headless race loop (not built yet)\n";

void PrintVersion() {
    std::printf("lumberlane %s\n", LUMBERLANE_VERSION);
}

int UsageError(std::string_view problem) {
    std::fprintf(stderr, "lumberlane: %.*s\n%s", static_cast<int>(problem.size()), problem.data(), kUsage);
    return 2;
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
    if (command == "sim" || command == "play" || command == "validate" || command == "bench") {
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
