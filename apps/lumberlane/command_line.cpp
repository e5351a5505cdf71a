/*
 * Turns the arguments into one process exit status. All commands are added to the parser with a
 * shared CommandContext, the parse runs, and then either a caught parse exception, the version
 * flag, the lack of a command or the context's status decides the result.
 */
#include "apps/lumberlane/command_line.h"

#include "apps/lumberlane/commands.h"
#include "engine/core/log.h"

#include <cstdio>
#include <string>

namespace Lumberlane {

namespace {

// The subcommand the parse reached last (the one whose options were being read), or none.
const CLI::App* ChosenCommand(const CLI::App& app) {
    const auto chosen = app.get_subcommands();
    return chosen.empty() ? nullptr : chosen.back();
}

} // namespace

int RunCommandLine(int argc, char** argv) {
    // Set before the parse, so that a command's --log-level can override it.
    Engine::Log::SetThreshold(Engine::LogLevel::Warning);
    // The commands receive this by reference, so it has to outlive the parse.
    CommandContext context;
    context.argc = argc;
    context.argv = argv;
    CLI::App app("Lumberlane: the race game and its tools.", "lumberlane");
    app.require_subcommand(0, 1);
    bool version = false;
    app.add_flag("--version", version, "print the program's version");
    for (const AddCommandFunction add : Commands) {
        add(app, context);
    }
    try {
        // The help exception derives from ParseError, so its handler must come first.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        const CLI::App* chosen = ChosenCommand(app);
        std::printf("%s", chosen != nullptr ? chosen->help(app.get_name()).c_str() : app.help().c_str());
        return 0;
    } catch (const CLI::ParseError& error) {
        // Some parse exceptions signal success rather than an error; the library prints those
        // itself.
        if (error.get_exit_code() == 0) {
            return app.exit(error);
        }
        const CLI::App* chosen = ChosenCommand(app);
        std::string message = error.what();
        // Without a command, the text after the colon and space is kept and put behind a plainer
        // opening.
        if (chosen == nullptr && message.starts_with("The following arguments were not expected")) {
            message = "unknown command or option: " + message.substr(message.find(':') + 2);
        }
        std::fprintf(stderr, "lumberlane%s%s: %s (see --help)\n", chosen != nullptr ? " " : "",
                     chosen != nullptr ? chosen->get_name().c_str() : "", message.c_str());
        return ExitBadUsage;
    }
    if (version) {
        std::printf("lumberlane %s\n", LUMBERLANE_VERSION);
        return 0;
    }
    if (app.get_subcommands().empty()) {
        std::printf("lumberlane %s\n%s", LUMBERLANE_VERSION, app.help().c_str());
        return 0;
    }
    return context.status;
}

} // namespace Lumberlane
