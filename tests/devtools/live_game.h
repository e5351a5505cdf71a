/*
 * Gives the tests file helpers and a fixture that owns a running game together with the folders it
 * reads and writes. The constructor copies the content, loads the game from the copy, and builds
 * the commands and the reload on the game's scene and assets. When the reload needs the level
 * rebuilt, it calls back into the commands. Frames moves the game on in fixed steps of a sixtieth
 * of a second.
 */
#pragma once

// The shipped game on a copy of the content folder, with the tools' commands and reload on it.

#include "apps/lumberlane/devtools/game_commands.h"
#include "apps/lumberlane/devtools/live_reload.h"
#include "engine/platform/key_value_store.h"
#include "engine/scene/scene.h"
#include "game/composition/load_game.h"
#include "game/level/level_info.h"
#include "game/level/levels_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

namespace DevToolsTest {

namespace fs = std::filesystem;

// Read as binary so that the text can be written back byte for byte. A file that cannot be opened
// gives an empty string.
inline std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // The stream is a temporary and closes at the end of the statement, so the text is written out
    // before the caller polls or reloads.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Replaces the first match only. A missing match is recorded as a failure here, so a content file
// that has changed its wording is not mistaken for a failed reload.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

inline fs::path FreshFolder(const std::string& name) {
    // Each test runs in a process of its own, maybe at the same time as the others: folders of its own.
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const fs::path folder = fs::path(::testing::TempDir()) /
                            ("lumberlane-devtools-" + test + "-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

class LiveGame : public ::testing::Test {
protected:
    LiveGame() {
        content = FreshFolder("content");
        fs::copy(fs::path(LUMBERLANE_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
        data = FreshFolder("data");
        auto loaded = Game::Composition::LoadGame("scenes/race.json", content, data);
        EXPECT_TRUE(loaded) << loaded.error;
        game = std::move(loaded.game);
        commands = std::make_unique<DevTools::GameCommands>(game->Scene(), game->Assets());
        reload = std::make_unique<DevTools::LiveReload>(game->Assets(), game->Scene(),
                                                        [this] { return commands->RebuildCurrentLevel(); });
        Frames(3);
    }
    ~LiveGame() override {
        // The order matters: the reload's callback uses the commands, and both were built on the
        // game's scene and assets. The folders go last, once the game is gone.
        reload.reset();
        commands.reset();
        game.reset();
        // With an error code the removal does not throw on a file system error, which in a
        // destructor would end the process.
        std::error_code error;
        fs::remove_all(content, error);
        fs::remove_all(data, error);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            game->Scene().Tick(1.0f / 60.0f);
        }
    }
    std::string LevelName() const {
        Level::LevelInfo* level = commands->CurrentLevel();
        return level ? level->GetNode().Name() : "";
    }

    fs::path content;
    fs::path data;
    std::unique_ptr<Game::Composition::LoadedGame> game;
    std::unique_ptr<DevTools::GameCommands> commands;
    std::unique_ptr<DevTools::LiveReload> reload;
};

} // namespace DevToolsTest
