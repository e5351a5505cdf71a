/*
 * Declares the `play` command's options and turns them into a PlayOptions for StartPlay. CLI11
 * fills one shared PlayArguments while it parses, then runs the callback, which checks how the
 * options combine, finds the content folder and starts the game. Errors in usage are reported
 * before the content folder is looked for.
 */
#include "apps/lumberlane/commands.h"
#include "apps/lumberlane/play/play_options.h"
#include "apps/lumberlane/play_start.h"
#include "apps/lumberlane/sim/content_folder.h"

#include <cstdio>
#include <memory>
#include <string>

namespace Lumberlane {

namespace {

// What the parser writes into: the finished options, beside the raw texts and flags that
// RunPlayArguments must still check or translate.
struct PlayArguments {
    PlayOptions options;
    std::string contentOption;
    std::string dataOption;
    std::string size;
    std::string skill;
    bool bot = false;
};

// "WxH" with both sides from 1 to 8192.
bool ParseSize(const std::string& text, int& width, int& height) {
    int used = 0;
    // %n stores how many characters were read and does not count towards the 2. For "540x960" it
    // is 7, the whole text; for "540x960px" it is still 7 against a size of 9, so trailing text is
    // refused.
    if (std::sscanf(text.c_str(), "%dx%d%n", &width, &height, &used) != 2 ||
        used != static_cast<int>(text.size())) {
        return false;
    }
    return width >= 1 && height >= 1 && width <= 8192 && height <= 8192;
}

int RunPlayArguments(PlayArguments& arguments, const CommandContext& context) {
    PlayOptions& options = arguments.options;
    if (!arguments.size.empty() && !ParseSize(arguments.size, options.width, options.height)) {
        return Usage("play",
                     "--size needs WIDTHxHEIGHT in pixels (1 to 8192 each), not '" + arguments.size + "'");
    }
    if (!arguments.skill.empty() && !arguments.bot) {
        return Usage("play", "--skill is for the bot: add --bot");
    }
    if (arguments.bot) {
        options.botSkillName = arguments.skill.empty() ? "median" : arguments.skill;
        // The name is \"median\" or one of the four that the option's check lets through, so the
        // lookup's result is used directly.
        options.bot = *Engine::BotSkill::Named(options.botSkillName);
    }
    if (!options.recordFile.empty() && !arguments.dataOption.empty()) {
        return Usage("play", "--record plays on a fresh data folder of its own: leave out --data-dir");
    }
    // Without a limit on frames there is no last frame for RunPlay to take the picture at.
    if (!options.screenshot.empty() && options.frames == 0) {
        return Usage("play", "--screenshot needs --frames N: the frame to take it at");
    }
    std::string error;
    const auto content = ContentFolder::Find(arguments.contentOption, error);
    if (!content) {
        return Failure("play", error);
    }
    options.contentFolder = *content;
    options.dataFolder = arguments.dataOption;
    return StartPlay(options, context);
}

} // namespace

void AddPlayCommand(CLI::App& app, CommandContext& context) {
    // Shared because the options bound below and the callback outlive this function: the
    // callback's copy of the pointer keeps the object, and the references into it, alive until the
    // command line is parsed.
    auto arguments = std::make_shared<PlayArguments>();
    PlayOptions& options = arguments->options;
    CLI::App* command = AddCommand(app, "play",
                                   "play in a desktop window with the mouse as the finger (540x960 by "
                                   "default); F1 shows the development overlay");
    command->add_option("--size", arguments->size, "the window's size, WIDTHxHEIGHT in pixels");
    command->add_flag("--bot", arguments->bot, "let the bot player play in the window");
    command->add_option("--skill", arguments->skill, "the bot's skill (default median)")
        ->check(CLI::IsMember({"idle", "weak", "median", "skilled"}));
    command->add_option("--seed", options.seed, "the run's seed, 0 to 4294967295 (default 1)");
    // The check refuses 0, which inside PlayOptions stands for playing without a limit.
    command->add_option("--frames", options.frames, "stop after N frames (and write the screenshot)")
        ->check(CLI::PositiveNumber);
    command->add_option("--screenshot", options.screenshot, "write the last frame to FILE.png");
    command->add_flag("--overlay", options.overlayShown, "start with the development overlay shown");
    command->add_option("--record", options.recordFile,
                        "play one race of --level on a fresh data folder, write its replay file (for "
                        "`lumberlane replay`) and stop; the game's screen is then 1080x1920, shown scaled");
    command->add_option("--level", options.level, "the level a recorded race plays (default 1)")
        ->check(CLI::PositiveNumber);
    command->add_flag("--bench", options.bench, "measure race frames drawn at 1080x1920");
    command->add_option("--data-dir", arguments->dataOption, "the folder of saved values and analytics");
    command->add_option("--content", arguments->contentOption, "the content folder");
    // The arguments are captured by value but the context by reference, so the context has to live
    // until parsing is over. The exit status travels back through it.
    command->callback([&context, arguments] { context.status = RunPlayArguments(*arguments, context); });
}

} // namespace Lumberlane
