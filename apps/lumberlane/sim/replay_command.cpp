/*
 * Adds the `replay` command, which reads a recording, finds the content folder, replays the race
 * and turns the result into printed lines and an exit status. A replay that could not be made goes
 * through Failure with its reason, while one that ran but differed prints its differences on
 * stdout and returns ExitFailure.
 */
#include "apps/lumberlane/commands.h"
#include "apps/lumberlane/sim/content_folder.h"
#include "apps/lumberlane/sim/replay.h"

#include <cstdio>
#include <memory>
#include <string>

namespace Lumberlane {

namespace {

struct ReplayArguments {
    std::string file;
    std::string contentOption;
};

int RunReplay(const ReplayArguments& arguments) {
    std::string error;
    const auto recording = RaceRecording::Read(arguments.file, error);
    if (!recording) {
        return Failure("replay", error);
    }
    const auto content = ContentFolder::Find(arguments.contentOption, error);
    if (!content) {
        return Failure("replay", error);
    }
    // The version must be the very same text, and it is checked before the costly work of loading
    // and playing the game.
    if (recording->program != LUMBERLANE_VERSION) {
        return Failure("replay", arguments.file + ": recorded by lumberlane " + recording->program +
                                     ", this is lumberlane " + LUMBERLANE_VERSION);
    }
    const auto result = ReplayRace(*recording, *content, error);
    if (!result) {
        return Failure("replay", arguments.file + ": " + error);
    }
    if (result->Matches()) {
        std::printf("replay matches\n");
        return 0;
    }
    for (const std::string& difference : result->differences) {
        std::printf("replay differs: %s\n", difference.c_str());
    }
    return ExitFailure;
}

} // namespace

void AddReplayCommand(CLI::App& app, CommandContext& context) {
    // The options write into this object when the command line is parsed, after this function has
    // returned, so the callback shares its ownership. The context is held by reference and must
    // outlive the parse.
    auto arguments = std::make_shared<ReplayArguments>();
    CLI::App* command =
        AddCommand(app, "replay",
                   "play a race recorded with `sim --record` again from its input alone and "
                   "check it ends the same: prints \"replay matches\" or what differs (exit 1)");
    command->add_option("FILE", arguments->file, "the replay file")->required();
    command->add_option("--content", arguments->contentOption, "the content folder");
    command->callback([&context, arguments] { context.status = RunReplay(*arguments); });
}

} // namespace Lumberlane
