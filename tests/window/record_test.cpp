// A race the bot plays in the window, recorded, replays headless to the same digests and outcome: the
// window plays the same game as the simulator.
#include "window_fixture.h"

#include "apps/lumberlane/sim/race_recording.h"
#include "apps/lumberlane/sim/replay.h"
#include "engine/camera/screen.h"
#include "engine/window/game_window.h"

namespace WindowTests {
namespace {

class WindowRecord : public WindowGame {};

TEST_F(WindowRecord, ABotRaceRecordedInTheWindowReplaysHeadlessAsItWent) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("lumberlane-window-record-" + std::to_string(::getpid()) + ".replay");
    std::filesystem::remove(file);
    Lumberlane::PlayOptions options;
    options.recordFile = file;
    options.level = 1;
    Start(true, 7, &options);
    // The recorded game plays on a phone's screen, shown scaled in the smaller window.
    EXPECT_EQ(Engine::Screen::Width(), Engine::Screen::DefaultWidth);
    EXPECT_EQ(_play->Window().Width(), Width);
    int frame = 0;
    bool leftMenu = false;
    for (; frame < 60 * 300 && !_play->Window().CloseRequested(); ++frame) {
        // Every frame is the window's; one in twenty is drawn, to keep the test short.
        ASSERT_TRUE(_play->Frame(frame % 20 == 0)) << _play->Failure();
        leftMenu = leftMenu || CurrentState() == States::State::Game;
    }
    ASSERT_TRUE(leftMenu) << "the bot never started a race";
    ASSERT_TRUE(_play->CycleComplete()) << "the race did not come back to the menu in " << frame << " frames";
    EXPECT_EQ(Engine::Screen::Width(), Engine::Screen::DefaultWidth)
        << "a resize must not change a recorded screen";
    _play.reset();

    std::string error;
    const auto recording = Lumberlane::RaceRecording::Read(file, error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->skill, "skilled");
    EXPECT_FALSE(recording->input.empty());
    EXPECT_FALSE(recording->outcome.winner.empty());
    const auto replayed =
        Lumberlane::ReplayRace(*recording, std::filesystem::path(LUMBERLANE_SOURCE_DIR) / "content", error);
    ASSERT_TRUE(replayed) << error;
    for (const std::string& difference : replayed->differences) {
        ADD_FAILURE() << difference;
    }
    std::filesystem::remove(file);
}

} // namespace
} // namespace WindowTests
