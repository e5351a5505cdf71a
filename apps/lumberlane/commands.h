/*
 * Declares the function that adds each subcommand and gathers them in one table, which
 * RunCommandLine walks with the same app and context for every entry.
 */
#pragma once

#include "apps/lumberlane/command.h"

namespace Lumberlane {

// Each command adds itself to the program's command line; RunCommandLine registers them in this order.
void AddSimCommand(CLI::App& app, CommandContext& context);
void AddReplayCommand(CLI::App& app, CommandContext& context);
void AddPlayCommand(CLI::App& app, CommandContext& context);
void AddValidateCommand(CLI::App& app, CommandContext& context);
void AddSchemaCommand(CLI::App& app, CommandContext& context);
void AddBenchCommand(CLI::App& app, CommandContext& context);
void AddAuthorCommand(CLI::App& app, CommandContext& context);
void AddReportCommand(CLI::App& app, CommandContext& context);

using AddCommandFunction = void (*)(CLI::App& app, CommandContext& context);
// A new command needs an entry here as well as its declaration above, or the loop over this table
// never adds it.
inline constexpr AddCommandFunction Commands[] = {
    AddSimCommand,    AddReplayCommand, AddPlayCommand,   AddValidateCommand,
    AddSchemaCommand, AddBenchCommand,  AddAuthorCommand, AddReportCommand,
};

} // namespace Lumberlane
