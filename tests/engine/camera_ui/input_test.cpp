/*
 * Checks the polled input state against a script, one frame at a time. Each Frame() polls the
 * source once, after which the static Input functions answer for that frame: edges such as went
 * down or went up last one frame, while held state, position and source axes carry over. Because
 * Input is global, every test relies on the fixture to reset it and install a fresh script.
 */
#include "camera_ui_test.h"
#include "log_capture.h"

#include <vector>

namespace {

using Engine::Input;
using Engine::Key;
using Engine::Vec2;

// The polled button state after one frame, so a whole timeline can be written as a table with one
// row per frame.
struct PointerRow {
    bool down;
    bool held;
    bool up;
    Vec2 position;
};

class InputTimeline : public TestSupport::CameraUiTest {
protected:
    // Runs a frame before reading, so the first call reports script frame 0. Call it once per
    // expected row; a further call moves the timeline on.
    PointerRow Sample() {
        Frame();
        const Engine::Vec3 position = Input::MousePosition();
        EXPECT_EQ(position.z, 0.0f);
        return {Input::GetMouseButtonDown(0),
                Input::GetMouseButton(0),
                Input::GetMouseButtonUp(0),
                {position.x, position.y}};
    }
};

TEST_F(InputTimeline, PointerStatesFollowTheScriptFrameByFrame) {
    script->AtFrame(1).Press({10, 20}).AtFrame(3).MoveTo({30, 20}).AtFrame(4).Release();
    script->AtFrame(6).Tap({5, 5});

    const std::vector<PointerRow> expected = {
        {false, false, false, {0, 0}},   // 0: nothing yet
        {true, true, false, {10, 20}},   // 1: went down
        {false, true, false, {10, 20}},  // 2: held
        {false, true, false, {30, 20}},  // 3: dragged
        {false, false, true, {30, 20}},  // 4: released where it was
        {false, false, false, {30, 20}}, // 5: up, position kept
        {true, false, true, {5, 5}},     // 6: press and release in one frame: went down and up, never held
        {false, false, false, {5, 5}},   // 7: nothing follows the tap
    };
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        const PointerRow row = Sample();
        EXPECT_EQ(row.down, expected[frame].down) << "frame " << frame;
        EXPECT_EQ(row.held, expected[frame].held) << "frame " << frame;
        EXPECT_EQ(row.up, expected[frame].up) << "frame " << frame;
        EXPECT_TRUE(TestSupport::Near2(row.position, expected[frame].position)) << "frame " << frame;
    }
    // The last action is at frame 6 and eight frames have run, so the script must have nothing
    // left to play.
    EXPECT_TRUE(script->Finished());
}

TEST_F(InputTimeline, ReaderTestingWentDownFirstSeesOnlyThePressOfATap) {
    // The game's touch handler tests went down, then held, then released, and takes the first that holds.
    script->AtFrame(0).Tap({1, 1});
    std::vector<std::string> seen;
    // In the tap's frame both edges are set and the else-if chain stops at down. The two further
    // frames show that the release is not reported late.
    for (int i = 0; i < 3; ++i) {
        Frame();
        if (Input::GetMouseButtonDown(0)) {
            seen.push_back("down");
        } else if (Input::GetMouseButton(0)) {
            seen.push_back("drag");
        } else if (Input::GetMouseButtonUp(0)) {
            seen.push_back("up");
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"down"}));
}

TEST_F(InputTimeline, TimedActionsPlayOnTheFirstFrameAtOrAfterTheirTime) {
    // Frames of 0.02 s: the first poll is at 0, then 0.02, 0.04, 0.06.
    script->AtTime(0.04).Press({1, 1}).AtTime(0.05).Release();
    Frames(2);
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "a time that is a sum of frame lengths plays on that frame";
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(script->Finished());
}

TEST_F(InputTimeline, DragMovesInEqualStepsAndTheAxisReadsTheMovement) {
    // The four steps take frames 1 to 4, moving by (140 - 100) / 4 = 10 in x and (60 - 100) / 4 =
    // -10 in y. Wait(1) puts the release in frame 5, so the button is still held on the last step.
    script->AtFrame(0).Press({100, 100}).DragTo({140, 60}, 4).Wait(1).Release();
    Frame();
    std::vector<Vec2> positions;
    std::vector<float> mouseX;
    for (int i = 0; i < 4; ++i) {
        Frame();
        positions.push_back({Input::MousePosition().x, Input::MousePosition().y});
        mouseX.push_back(Input::GetAxis("Mouse X"));
        EXPECT_TRUE(Input::GetMouseButton(0));
    }
    EXPECT_TRUE(TestSupport::Near2(positions[0], {110, 90}));
    EXPECT_TRUE(TestSupport::Near2(positions[3], {140, 60}));
    EXPECT_FLOAT_EQ(mouseX[1], 10.0f * Input::MouseAxisScale);
    // No frame has run since the loop, so this still reads the movement of the last drag step.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -10.0f * Input::MouseAxisScale);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "no movement in the release frame";
}

TEST_F(InputTimeline, KeysAndKeyAxes) {
    // The keys overlap in frame 1, which makes the two directions cancel. Releasing D in frame 2
    // leaves the left arrow alone and the axis goes to -1.
    script->AtFrame(0).KeyDown(Key::D).AtFrame(1).KeyDown(Key::LeftArrow).AtFrame(2).KeyUp(Key::D);
    script->AtFrame(3).KeyUp(Key::LeftArrow).KeyDown(Key::W);
    struct Row {
        float horizontal;
        float vertical;
        bool dDown;
        bool dHeld;
        bool dUp;
    };
    const std::vector<Row> expected = {
        {1, 0, true, true, false},
        {0, 0, false, true, false}, // right and left cancel
        {-1, 0, false, false, true},
        {0, 1, false, false, false},
    };
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        Frame();
        EXPECT_EQ(Input::GetAxis("Horizontal"), expected[frame].horizontal) << "frame " << frame;
        EXPECT_EQ(Input::GetAxis("Vertical"), expected[frame].vertical) << "frame " << frame;
        EXPECT_EQ(Input::GetKeyDown(Key::D), expected[frame].dDown) << "frame " << frame;
        EXPECT_EQ(Input::GetKey(Key::D), expected[frame].dHeld) << "frame " << frame;
        EXPECT_EQ(Input::GetKeyUp(Key::D), expected[frame].dUp) << "frame " << frame;
    }
}

TEST_F(InputTimeline, SourceAxesHoldUntilSetAgainAndUnknownAxesReadZeroWithOneError) {
    TestSupport::LogCapture log;
    // Nothing is set in frame 1, so the values read there must have been kept from frame 0.
    // Vertical is also a key axis, and here the source's value is what it reads.
    script->AtFrame(0)
        .SetAxis("Vertical", 0.5f)
        .SetAxis("Throttle", 0.25f)
        .AtFrame(2)
        .SetAxis("Vertical", 0.0f);
    Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.5f);
    Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.5f);
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.25f) << "a name the source sets needs no definition";
    Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);

    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    // The second read is deliberate: the error for an unknown name is logged once, not on every
    // read.
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"input axis 'Jump' is not defined; it reads 0"}));
}

TEST_F(InputTimeline, StrayEventsDoNotInventPressesAndTransitionsKeepTheirOrder) {
    script->AtFrame(0).Release({3, 3});
    // Three events in one frame leave the button held with both edges set. The polled flags can't
    // tell that order, so the transition list is checked too.
    script->AtFrame(1).Press({1, 1}).Release({2, 2}).Press({4, 4});
    script->AtFrame(2).Press({6, 6});
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "a release with nothing pressed is ignored";
    EXPECT_TRUE(Input::PointerTransitions().empty());

    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButton(0)) << "pressed again at the end of the frame";
    using Kind = Input::PointerTransition::Kind;
    const auto transitions = Input::PointerTransitions();
    ASSERT_EQ(transitions.size(), 3u);
    EXPECT_EQ(transitions[0].kind, Kind::Down);
    EXPECT_EQ(transitions[1].kind, Kind::Up);
    EXPECT_TRUE(TestSupport::Near2(transitions[1].position, {2, 2}));
    EXPECT_EQ(transitions[2].kind, Kind::Down);

    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "a second press while held is only a move";
    // The list covers one frame: the three entries of the previous frame are gone.
    ASSERT_EQ(Input::PointerTransitions().size(), 1u);
    EXPECT_EQ(Input::PointerTransitions()[0].kind, Kind::Move);
}

TEST_F(InputTimeline, WithoutASourceNothingIsPressedAndActionsAddedLatePlayOnTheNextFrame) {
    // These frames play 0, 1 and 2 with an empty script, so an action for frame 1 is already late
    // when it is added.
    Frames(3);
    script->AtFrame(1).Press({7, 7});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "an action whose frame has passed plays at once";

    Input::SetSource(nullptr);
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0)) << "no source: the state stays as it was";
    // The went-down edge still ends after its frame, even with no source to poll.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

} // namespace
