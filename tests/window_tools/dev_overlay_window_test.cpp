// The development overlay in the real window under Xvfb: `lumberlane play`'s own loop (RunPlay) with the
// overlay the program makes, driven by a script that runs before each frame. F1 and a click on a level
// button go through SDL (the pointer moved into the window, the press through the event queue); the other
// steps call the overlay's actions, the same calls its widgets make.

#include "apps/lumberlane/devtools/dev_overlay.h"
#include "apps/lumberlane/play/play_options.h"
#include "apps/lumberlane/play/play_session.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/window/window_overlay.h"
#include "game/composition/load_game.h"
#include "game/level/level_info.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Reads the bytes as they are, without newline translation; a file that cannot be opened gives an
// empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the text has been handed to the file
// system before the function returns.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Replaces the first match only. When `from` is missing, the test fails with the text it looked
// for and the input comes back unchanged, which explains a later step that waits in vain for a
// change.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Queues the press and the release together, so the key does not stay held. The window's loop sees
// them when it next reads SDL's events, not during this call.
void PushKey(SDL_Keycode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
}

void PushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

// One step of a script: called before every frame until it answers true. A step that does not finish
// within its time fails the test and ends the run.
struct Step {
    std::string name;
    // False means "call me again next frame". The steps may capture a test's locals by reference
    // because Play returns only after the run has ended.
    std::function<bool(DevTools::DevOverlay&)> run;
};

// Wraps the program's overlay: runs the script's current step, then the overlay's own BeforeFrame.
class ScriptedOverlay final : public Engine::WindowOverlay {
public:
    // The vertex count is written through a borrowed pointer, so the test can still read it when
    // this overlay is gone; the target must outlive the run.
    ScriptedOverlay(std::unique_ptr<DevTools::DevOverlay> tools, std::vector<Step> steps, bool quitAtEnd,
                    int* mostGizmoVertices)
        : _tools(std::move(tools)), _steps(std::move(steps)), _quitAtEnd(quitAtEnd),
          _mostGizmoVertices(mostGizmoVertices) {}
    // A run cut short, for example by its frame limit, would otherwise pass with steps never
    // checked. After a timeout the failure has been reported already.
    ~ScriptedOverlay() override {
        if (!_timedOut && _next < _steps.size()) {
            ADD_FAILURE() << "the run ended during step '" << _steps[_next].name << "'";
        }
    }

    // Makes at most one step call per frame, so whatever a step sets off has the rest of that
    // frame to happen before the next step looks. Once the steps are used up, only the overlay's
    // own work goes on.
    void BeforeFrame() override {
        if (_next < _steps.size()) {
            const auto now = std::chrono::steady_clock::now();
            // The zero time point marks a step that has not been called yet. Its clock starts at
            // its first call, so each step gets the full 20 seconds however long the earlier ones
            // took.
            if (_stepStart == std::chrono::steady_clock::time_point{}) {
                _stepStart = now;
            }
            if (_steps[_next].run(*_tools)) {
                ++_next;
                _stepStart = {};
                // With `quitAtEnd` false the game plays on after the last step, and the frame
                // limit in the options ends the run.
                if (_next == _steps.size() && _quitAtEnd) {
                    PushQuit();
                }
            } else if (now - _stepStart > std::chrono::seconds(20)) {
                ADD_FAILURE() << "step '" << _steps[_next].name << "' did not finish";
                _timedOut = true;
                // Skipping to the end of the script keeps the failure from being reported again on
                // each following frame. The quit is sent here whatever `quitAtEnd` says.
                _next = _steps.size();
                PushQuit();
            }
        }
        // Comes after the step, so an action the step took is in place when the overlay prepares
        // this same frame.
        _tools->BeforeFrame();
    }
    void Draw() override {
        // Drawing comes first because it fills the list that is measured next. ImGui starts that
        // list afresh each frame, hence the maximum over the run instead of the last value.
        _tools->Draw();
        *_mostGizmoVertices = std::max(*_mostGizmoVertices, ImGui::GetBackgroundDrawList()->VtxBuffer.Size);
    }

private:
    std::unique_ptr<DevTools::DevOverlay> _tools;
    std::vector<Step> _steps;
    bool _quitAtEnd;
    int* _mostGizmoVertices;
    size_t _next = 0;
    bool _timedOut = false;
    std::chrono::steady_clock::time_point _stepStart{};
};

class OverlayWindow : public ::testing::Test {
protected:
    // The test name and process id give each test its own folder, so parallel runs do not meet.
    // The content is copied because a test rewrites a level file, and the source tree must stay as
    // it is.
    OverlayWindow() {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        root = fs::path(::testing::TempDir()) /
               ("lumberlane-window-tools-" + test + "-" + std::to_string(getpid()));
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(root);
        fs::create_directories(root);
        content = root / "content";
        fs::copy(fs::path(LUMBERLANE_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
        options.contentFolder = content;
        options.dataFolder = root / "data";
        options.frames = 20000; // a safety net: the script ends the run
    }
    ~OverlayWindow() override {
        // The overload with an error code reports a failed removal without throwing; an exception
        // leaving a destructor would end the whole test program.
        std::error_code error;
        fs::remove_all(root, error);
    }

    // Plays in the window with the program's overlay under the script; the exit status of RunPlay.
    int Play(std::vector<Step> steps, bool quitAtEnd = true) {
        // The lambda is mutable because it moves the steps on into the overlay, so each call of
        // Play supplies a script for one overlay only. It is stored in the fixture's options and
        // therefore holds the steps by value.
        options.overlay = [&, steps = std::move(steps), quitAtEnd](Lumberlane::PlaySession& session) mutable {
            // Set while the overlay is being made, so it is ready before the first step runs.
            game = &session.Game();
            auto tools = std::make_unique<DevTools::DevOverlay>(session.Game(), session.ContentFolder());
            return std::unique_ptr<Engine::WindowOverlay>(std::make_unique<ScriptedOverlay>(
                std::move(tools), std::move(steps), quitAtEnd, &mostGizmoVertices));
        };
        return Lumberlane::RunPlay(options);
    }

    static std::string LevelName(DevTools::DevOverlay& tools) {
        const Level::LevelInfo* level = tools.Commands().CurrentLevel();
        // With no level loaded the name is empty, so a comparison fails as a normal check and no
        // null is followed.
        return level ? level->GetNode().Name() : "";
    }

    fs::path root;
    fs::path content;
    Lumberlane::PlayOptions options;
    Game::Composition::LoadedGame* game = nullptr;
    // The most vertices the background draw list (the gizmos' layer) held after the overlay drew.
    int mostGizmoVertices = 0;
};

TEST_F(OverlayWindow, F1TogglesTheOverlayAndTheSelectorAndInspectorChangeTheGame) {
    // `drawn` holds the draw count the next check compares with, and `frames` counts the calls of
    // a waiting step. Both live outside the steps so that one step can leave a value for another.
    uint64_t drawn = 0;
    int frames = 0;
    std::vector<Step> steps = {
        {"hidden at start, F1 pressed",
         [&](DevTools::DevOverlay& tools) {
             // This test leaves `overlayShown` at its default and relies on that default being
             // hidden.
             EXPECT_EQ(tools.DrawCount(), 0u);
             PushKey(SDLK_F1);
             return true;
         }},
        {"drawn once shown", [&](DevTools::DevOverlay& tools) { return tools.DrawCount() > 0; }},
        {"F1 again hides it",
         [&](DevTools::DevOverlay& tools) {
             PushKey(SDLK_F1);
             // The key is only queued at this point, so the count is taken before the overlay has
             // reacted to it.
             drawn = tools.DrawCount();
             frames = 0;
             return true;
         }},
        {"not drawn while hidden",
         [&](DevTools::DevOverlay& tools) {
             // One frame may still draw: the key is handled at the start of the next frame.
             if (++frames < 5) {
                 // The first four calls only wait, and the fifth one checks.
                 return false;
             }
             // If the count was 12 when F1 was queued, 13 still passes and 14 fails.
             EXPECT_LE(tools.DrawCount(), drawn + 1);
             // The late frame is now included, so the next step can ask for an exact match.
             drawn = tools.DrawCount();
             return true;
         }},
        {"stays hidden",
         [&](DevTools::DevOverlay& tools) {
             EXPECT_EQ(tools.DrawCount(), drawn);
             PushKey(SDLK_F1);
             return true;
         }},
        {"shown again", [&](DevTools::DevOverlay& tools) { return tools.DrawCount() > drawn; }},
        {"the selector loads the autumn bonus level",
         [&](DevTools::DevOverlay& tools) {
             EXPECT_EQ(LevelName(tools), "Forest01");
             // Only asks for the level; the next step, a frame later, checks that index 7 gave
             // Autumn03.
             EXPECT_TRUE(tools.SelectLevel(7));
             return true;
         }},
        {"the autumn bonus level plays; its LevelInfo edited through the inspector",
         [&](DevTools::DevOverlay& tools) {
             EXPECT_EQ(LevelName(tools), "Autumn03");
             Level::LevelInfo* level = tools.Commands().CurrentLevel();
             if (!level) {
                 // Finishing the step after the failure avoids both a null dereference and the
                 // same failure on every frame until the timeout.
                 ADD_FAILURE() << "no level";
                 return true;
             }
             // The field has to start as true, or reading false after the edit would prove
             // nothing.
             EXPECT_TRUE(level->WaitForPlayer());
             // The selection comes first because EditField is given no node of its own.
             tools.Select(&level->GetNode());
             DevTools::InspectedField edit;
             edit.kind = DevTools::InspectedField::Kind::Bool;
             edit.boolean = false;
             EXPECT_TRUE(tools.EditField(0, "waitForPlayer", edit));
             EXPECT_FALSE(level->WaitForPlayer()) << "read back from the component";
             return true;
         }},
    };
    EXPECT_EQ(Play(std::move(steps)), 0);
    // Read after the run is over, from the test's copy of the content. The search depends on the
    // exact spacing, with one space after the colon.
    EXPECT_EQ(ReadText(content / "levels/autumn_03.json").find(R"("waitForPlayer": false)"),
              std::string::npos)
        << "the edit stays in memory";
}

TEST_F(OverlayWindow, ChangedLevelFileRebuildsTheLevelAndABrokenOneKeepsItPlaying) {
    const fs::path levelFile = content / "levels/forest_01.json";
    const std::string original = ReadText(levelFile);
    // The level's address after the first rebuild. Later steps compare it with the current level
    // to show that the broken file did not replace it.
    Level::LevelInfo* rebuilt = nullptr;
    uint64_t frameAtBreak = 0;
    std::vector<Step> steps = {
        {"the level file changes on disk",
         [&](DevTools::DevOverlay& tools) {
             // Confirms the starting value, so that true after the rebuild can only come from the
             // rewritten file.
             EXPECT_FALSE(tools.Commands().CurrentLevel()->WaitForPlayer());
             WriteText(levelFile,
                       Replaced(original, R"("waitForPlayer": false)", R"("waitForPlayer": true)"));
             return true;
         }},
        {"rebuilt with the change",
         [&](DevTools::DevOverlay& tools) {
             // The script cannot know on which frame the change will be noticed, so it polls the
             // rebuild counter; the step's time limit bounds the wait.
             if (tools.Reload().LevelRebuilds() == 0) {
                 return false;
             }
             rebuilt = tools.Commands().CurrentLevel();
             EXPECT_NE(rebuilt, nullptr);
             // EXPECT_NE does not stop the step, so the pointer is tested again before it is used.
             EXPECT_TRUE(rebuilt && rebuilt->WaitForPlayer());
             EXPECT_EQ(LevelName(tools), "Forest01");
             return true;
         }},
        {"a broken version is written",
         [&](DevTools::DevOverlay&) {
             // Keeps the first third, 300 of 900 characters for example. The JSON object is then
             // never closed, so the file cannot parse.
             WriteText(levelFile, original.substr(0, original.size() / 3));
             return true;
         }},
        {"its error is shown and the old level plays on",
         [&](DevTools::DevOverlay& tools) {
             const auto& failing = tools.Reload().Failing();
             // The failures are keyed by the path relative to the content folder, not by the full
             // path in `levelFile`.
             auto it = failing.find("levels/forest_01.json");
             if (it == failing.end()) {
                 return false;
             }
             // The message has to say where in the file the error is, not just that there is one.
             EXPECT_NE(it->second.find("line "), std::string::npos) << it->second;
             EXPECT_EQ(tools.Commands().CurrentLevel(), rebuilt);
             // Still the one rebuild from the valid change; the broken file must not add a second.
             EXPECT_EQ(tools.Reload().LevelRebuilds(), 1);
             frameAtBreak = game->Scene().GetClock().FrameCount();
             return true;
         }},
        {"frames go on with the old level",
         [&](DevTools::DevOverlay& tools) {
             // A break noted at frame 500 is checked again from frame 510 on, which shows that the
             // game's clock kept moving.
             if (game->Scene().GetClock().FrameCount() < frameAtBreak + 10) {
                 return false;
             }
             EXPECT_EQ(tools.Commands().CurrentLevel(), rebuilt);
             EXPECT_TRUE(Engine::IsPresent(rebuilt));
             return true;
         }},
    };
    options.overlayShown = true;
    EXPECT_EQ(Play(std::move(steps)), 0);
}

// A real click on the selector's button: the pointer is moved into the window (ImGui's SDL backend reads
// the pointer's own position) and the press comes through SDL's queue.
TEST_F(OverlayWindow, ClickOnALevelButtonInTheWindowLoadsIt) {
    // The button needs to be on screen before it has a rectangle, so the overlay starts open and
    // no F1 is needed.
    options.overlayShown = true;
    int frames = 0;
    std::vector<Step> steps = {
        {"the pointer goes over the button",
         [&](DevTools::DevOverlay& tools) {
             float x = 0, y = 0, width = 0, height = 0;
             // False means the button has no rectangle yet, so the step tries again on the next
             // frame.
             if (!tools.WidgetRect("Level Snow01", x, y, width, height)) {
                 return false;
             }
             // Aims at the middle: a button at x 20 with width 100 is hit at 70. Fractions are cut
             // to whole pixels.
             SDL_WarpMouseInWindow(SDL_GL_GetCurrentWindow(), static_cast<int>(x + width / 2),
                                   static_cast<int>(y + height / 2));
             frames = 0;
             return true;
         }},
        {"pressed once ImGui sees it there",
         [&](DevTools::DevOverlay&) {
             // Two calls pass before the press on the third, which gives ImGui frames in which to
             // notice the pointer's new place.
             if (++frames < 3) {
                 return false;
             }
             SDL_Event event{};
             event.type = SDL_MOUSEBUTTONDOWN;
             // The event names the window it belongs to, as a press made by SDL itself would.
             event.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
             event.button.button = SDL_BUTTON_LEFT;
             event.button.state = SDL_PRESSED;
             SDL_PushEvent(&event);
             return true;
         }},
        {"the snow level plays", [&](DevTools::DevOverlay& tools) { return LevelName(tools) == "Snow01"; }},
    };
    EXPECT_EQ(Play(std::move(steps)), 0);
}

// The picture of the README: the overlay open over a race the bot plays, with the gizmos on. The
// screenshot is the window's own (overlay and all) and the gizmos reach its draw lists.
TEST_F(OverlayWindow, GizmosAreDrawnOverTheRunningGame) {
    options.bot = Engine::BotSkill::Median();
    options.overlayShown = true;
    // Replaces the fixture's limit of 20000. The script does not quit here, so these 240 frames
    // are the length of the run.
    options.frames = 240;
    options.screenshot = root / "overlay.png";
    std::vector<Step> steps = {
        {"gizmos on",
         [&](DevTools::DevOverlay& tools) {
             DevTools::GizmoSwitches& on = tools.Switches();
             on.queries = on.navigation = on.trees = on.finish = on.sightLine = on.racerPaths = true;
             return true;
         }},
    };
    EXPECT_EQ(Play(std::move(steps), false), 0);
    // The peak over all frames, so it does not matter how much the last frame happened to draw.
    EXPECT_GT(mostGizmoVertices, 1000);
    EXPECT_TRUE(fs::exists(options.screenshot));
    // The fixture deletes its folder afterwards, so this variable names a path where a copy of the
    // picture is kept, replacing an older one.
    if (const char* keep = std::getenv("LUMBERLANE_OVERLAY_PICTURE")) {
        fs::copy_file(options.screenshot, keep, fs::copy_options::overwrite_existing);
    }
}

} // namespace
