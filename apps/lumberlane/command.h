#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <string_view>

namespace Lumberlane {

// What the commands share while the command line runs: the exit status the chosen command leaves, and
// the command line itself (for `play`, which the headless program hands over whole to the window program).
struct CommandContext {
    int status = 0;
    int argc = 0;
    char** argv = nullptr;
};

// Exit statuses: a failure at run time, and bad usage (an option or value the command refuses).
constexpr int ExitFailure = 1;
constexpr int ExitBadUsage = 2;

// A subcommand of `app` with the options every command has (--help, and --log-level, which sets the
// engine log's threshold as soon as it is read).
CLI::App* AddCommand(CLI::App& app, const std::string& name, const std::string& description);

// Prints "lumberlane <command>: <problem>" on stderr; returns ExitFailure, or ExitBadUsage for Usage.
int Failure(std::string_view command, std::string_view problem);
int Usage(std::string_view command, std::string_view problem);

} // namespace Lumberlane
