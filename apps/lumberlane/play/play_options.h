#pragma once

#include "engine/bot/bot_skill.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class WindowOverlay;
}

namespace Lumberlane {

class PlaySession;

// What `lumberlane play` was asked for.
struct PlayOptions {
    std::filesystem::path contentFolder = "content";
    // Empty: the user's data folder.
    std::filesystem::path dataFolder;
    int width = 540;
    int height = 960;
    uint32_t seed = 1;
    // Set: the bot plays and the window only shows the game; botSkillName names the skill in a recording.
    std::optional<Engine::BotSkill> bot;
    std::string botSkillName = "median";
    // Stop after this many frames (0: when the window is closed), writing the screenshot if one is named.
    uint64_t frames = 0;
    std::filesystem::path screenshot;
    bool overlayShown = false;
    // Plays the bot into a race and measures frames drawn at a phone's full size.
    bool bench = false;
    // Set: plays one race of `level` on a fresh data folder (not dataFolder) and writes its replay file here
    // when the game is back at the menu, then stops. The game's screen is then a phone's 1080 x 1920
    // whatever the window's size (the window shows it scaled), as a headless replay plays it.
    std::filesystem::path recordFile;
    int level = 1;
    // Makes the development overlay once the game is loaded; none draws no overlay.
    std::function<std::unique_ptr<Engine::WindowOverlay>(PlaySession&)> overlay;
};

// Opens the window and plays; returns the process exit status (1 when the game or the window cannot
// start, with the reason on stderr).
int RunPlay(const PlayOptions& options);

} // namespace Lumberlane
