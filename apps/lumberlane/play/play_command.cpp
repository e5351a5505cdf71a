/*
 * Reads the command line into PlayOptions and starts the game with them. Parsing stops at the
 * first problem and hands back its text, which goes to stderr before the game is started. Checks
 * that involve two options wait until the whole line is read, so options may come in any order.
 */
#include "apps/lumberlane/play/play_command.h"

#include "apps/lumberlane/play/play_options.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace Lumberlane {

namespace {

// Accepts the text only when the number uses up all of it: "12" parses, while "12x", " 12", an
// empty text or a value too large for T gives nothing. An unsigned T also refuses "-1".
template <typename T> std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    const auto [end, result] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// "WxH" with both sides from 1 to 8192.
bool ParseSize(std::string_view text, int& width, int& height) {
    // Splits at the first x, so "540x960" gives 540 and 960, and "540x960x2" fails because "960x2"
    // is not a whole number.
    const size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    const auto w = ParseWhole<int>(text.substr(0, x));
    const auto h = ParseWhole<int>(text.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > 8192 || *h > 8192) {
        return false;
    }
    // Written after both sides have passed, so a bad size leaves the caller's values alone.
    width = *w;
    height = *h;
    return true;
}

// Returns the problem's text, or nothing when the options are good.
std::optional<std::string> Parse(int argc, char** argv, PlayOptions& options) {
    std::optional<std::string> skill;
    // Options begin after the program and command names.
    for (int i = 2; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--bot") {
            options.bot = Engine::BotSkill::Median();
            continue;
        }
        if (option == "--overlay") {
            options.overlayShown = true;
            continue;
        }
        if (option == "--bench") {
            options.bench = true;
            continue;
        }
        const bool takesValue = option == "--skill" || option == "--seed" || option == "--size" ||
                                option == "--frames" || option == "--screenshot" || option == "--content" ||
                                option == "--data-dir";
        if (!takesValue) {
            return "unknown option '" + std::string(option) + "'";
        }
        if (i + 1 >= argc) {
            return std::string(option) + " needs a value";
        }
        // The next argument is taken as the value whatever it looks like, and the index moves past
        // it so it is not read as an option.
        const std::string_view value = argv[++i];
        if (option == "--skill") {
            if (!Engine::BotSkill::Named(value)) {
                return "--skill must be idle, weak, median or skilled, not '" + std::string(value) + "'";
            }
            skill = std::string(value);
        } else if (option == "--seed") {
            const auto seed = ParseWhole<uint32_t>(value);
            if (!seed) {
                return "--seed needs a whole number from 0 to 4294967295, not '" + std::string(value) + "'";
            }
            options.seed = *seed;
        } else if (option == "--size") {
            if (!ParseSize(value, options.width, options.height)) {
                return "--size needs WIDTHxHEIGHT in pixels (1 to 8192 each), not '" + std::string(value) + "'";
            }
        } else if (option == "--frames") {
            // Zero is refused because PlayOptions uses it for no frame limit.
            const auto frames = ParseWhole<uint64_t>(value);
            if (!frames || *frames < 1) {
                return "--frames needs a whole number of at least 1, not '" + std::string(value) + "'";
            }
            options.frames = *frames;
        } else if (option == "--screenshot") {
            options.screenshot = std::string(value);
        } else if (option == "--content") {
            options.contentFolder = std::string(value);
        } else {
            // Only --data-dir is left here. Another option added to takesValue needs its own
            // branch above, or its value would land in the data folder.
            options.dataFolder = std::string(value);
        }
    }
    // Applied after the loop because --bot sets the median skill: in "--skill weak --bot" it would
    // otherwise overwrite weak.
    if (skill) {
        if (!options.bot) {
            return "--skill is for the bot: add --bot";
        }
        options.bot = *Engine::BotSkill::Named(*skill);
    }
    if (!options.screenshot.empty() && options.frames == 0) {
        return "--screenshot needs --frames N: the frame to take it at";
    }
    return std::nullopt;
}

} // namespace

int RunPlayCommand(int argc, char** argv) {
    PlayOptions options;
    if (const auto problem = Parse(argc, argv, options)) {
        std::fprintf(stderr, "lumberlane play: %s\n", problem->c_str());
        // A bad command line exits with 2, apart from the 1 that RunPlay returns when the game
        // cannot start.
        return 2;
    }
    return RunPlay(options);
}

} // namespace Lumberlane
