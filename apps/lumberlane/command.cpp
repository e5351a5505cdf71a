/*
 * Gives the subcommands a common log option and a common way to report errors. Failure and Usage
 * both print through Report and differ only in the exit status they return, so a caller can print
 * the problem and take the status in one expression.
 */
#include "apps/lumberlane/command.h"

#include "engine/core/log.h"

#include <cstdio>
#include <map>

namespace Lumberlane {

namespace {

// The keys must include every name that the --log-level check in AddCommand accepts, because the
// callback looks them up with at(), which throws on an unknown key.
const std::map<std::string, Engine::LogLevel> LogLevels{{"error", Engine::LogLevel::Error},
                                                        {"warning", Engine::LogLevel::Warning},
                                                        {"info", Engine::LogLevel::Info},
                                                        {"debug", Engine::LogLevel::Debug}};

// A string_view need not end in a null character, so both lengths are passed to the format.
int Report(std::string_view command, std::string_view problem, int status) {
    std::fprintf(stderr, "lumberlane %.*s: %.*s\n", static_cast<int>(command.size()), command.data(),
                 static_cast<int>(problem.size()), problem.data());
    return status;
}

} // namespace

CLI::App* AddCommand(CLI::App& app, const std::string& name, const std::string& description) {
    CLI::App* command = app.add_subcommand(name, description);
    command
        ->add_option_function<std::string>(
            "--log-level", [](const std::string& level) { Engine::Log::SetThreshold(LogLevels.at(level)); },
            "the least level of log line written to stderr (default warning)")
        ->check(CLI::IsMember({"error", "warning", "info", "debug"}));
    return command;
}

int Failure(std::string_view command, std::string_view problem) {
    return Report(command, problem, ExitFailure);
}

int Usage(std::string_view command, std::string_view problem) {
    return Report(command, problem, ExitBadUsage);
}

} // namespace Lumberlane
