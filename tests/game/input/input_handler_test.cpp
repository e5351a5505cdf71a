/*
 * Drives InputHandler and SwipeController with a scripted finger and checks what they announce. A
 * test adds a component to the scene, scripts the touch frame by frame, runs the frames, then
 * reads the samples or swipe directions that the fixture's listeners collected. The events are
 * static, so they are shared by the whole process; the fixture subscribes with itself as owner and
 * leaves under the same owner. The last test puts a listening component on those events to check
 * that repeated touches leave it with a single handler.
 */
#include "engine/camera/screen.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/scene/node.h"
#include "game/input/input_handler.h"
#include "game/input/swipe_controller.h"
#include "game/utilities/event_extension.h"

#include "test_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Controllers::InputHandler;
using Controllers::InputResult;
using Controllers::InputState;
using Controllers::SwipeController;

// Every sample the class-wide events carry, in order, tagged with the event that carried it.
struct Received {
    std::string event;
    InputResult sample;
};

// A portrait phone screen and a scripted finger; the screen and the input source are global, so both go
// back after each test.
class TouchInput : public TestSupport::SceneTest {
protected:
    // The screen, the input state and the source are in place before any test adds a component or
    // runs a frame.
    TouchInput() {
        Engine::Screen::SetSize(1080, 1920);
        Engine::Input::ResetState();
        Engine::Input::SetSource(script);
        GetScene().Service<Engine::InputSystem>();
        // The owner given here is the key by which the destructor removes these listeners. The
        // lambdas capture the fixture, so one left behind would write into a destroyed object.
        InputHandler::OnDown.Add(this, [this](const InputResult& r) { received.push_back({"down", r}); });
        InputHandler::OnDrag.Add(this, [this](const InputResult& r) { received.push_back({"drag", r}); });
        InputHandler::OnUp.Add(this, [this](const InputResult& r) { received.push_back({"up", r}); });
        SwipeController::Swiped.Add(this, [this](Engine::Vec2Int d) { swipes.push_back(d); });
    }
    // The listeners go first, so nothing raised while the scene is torn down reaches the fixture.
    // The scene is destroyed while the scripted source is still set, and the globals are put back
    // last.
    ~TouchInput() override {
        InputHandler::OnDown.Remove(this);
        InputHandler::OnDrag.Remove(this);
        InputHandler::OnUp.Remove(this);
        SwipeController::Swiped.Remove(this);
        _scene.reset();
        Engine::Input::SetSource(nullptr);
        Engine::Input::ResetState();
        Engine::Screen::SetSize(Engine::Screen::DefaultWidth, Engine::Screen::DefaultHeight);
    }

    // The move threshold is a fraction of the screen height and the hold threshold is in seconds.
    // A test that needs one of them out of the way passes its own, such as a hold time of 10
    // seconds.
    InputHandler* AddHandler(float startMoveShift = 0.05f, float startHoldTime = 0.3f) {
        Engine::Node* node = GetScene().CreateNode("Input");
        auto* handler = node->AddComponent<InputHandler>();
        handler->startMoveShift = startMoveShift;
        handler->startHoldTime = startHoldTime;
        return handler;
    }

    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& entry : received) {
            names.push_back(entry.event);
        }
        return names;
    }
    // Searches from the newest sample back. Without a match it records a failure and returns a
    // static default sample, so the reference is valid either way; otherwise it points into the
    // vector, and a later event may move it.
    const InputResult& Last(const std::string& event) const {
        for (auto it = received.rbegin(); it != received.rend(); ++it) {
            if (it->event == event) {
                return it->sample;
            }
        }
        static const InputResult none;
        ADD_FAILURE() << "no " << event << " sample";
        return none;
    }

    // The global source holds this same object. A test that makes a new script must call SetSource
    // again, or it would be scripting a finger that nothing reads.
    std::shared_ptr<Engine::ScriptedInput> script = std::make_shared<Engine::ScriptedInput>();
    std::vector<Received> received;
    std::vector<Engine::Vec2Int> swipes;
};

// A listener cannot count on one up for each down: when press and release fall into the same
// frame, the down is all it gets.
TEST_F(TouchInput, ATapWithinOneFrameIsADownOnlyAndNoUpFollows) {
    AddHandler();
    script->AtFrame(1).Tap({500, 700});
    Frames(6);
    EXPECT_EQ(Events(), (std::vector<std::string>{"down"}));
}

TEST_F(TouchInput, TheDownSampleStandsStillAtItsPoint) {
    AddHandler();
    // Pressing on a later frame lets game time advance first, so the start time can be told from
    // zero.
    script->AtFrame(3).Press({300, 900});
    Frames(4);
    ASSERT_EQ(Events(), (std::vector<std::string>{"down"}));
    const InputResult& down = Last("down");
    EXPECT_EQ(down.State, InputState::None);
    EXPECT_FLOAT_EQ(down.Time.Elapsed(), 0.0f);
    EXPECT_GT(down.Time.Start, 0.0f) << "scaled game time of the frame the finger went down";
    // There is no earlier sample to measure from, so all three points start at the press, which
    // makes the deltas below zero.
    for (const Engine::Vec3& p : {down.Position.Down, down.Position.Previous, down.Position.Current}) {
        EXPECT_FLOAT_EQ(p.x, 300.0f);
        EXPECT_FLOAT_EQ(p.y, 900.0f);
    }
    EXPECT_FLOAT_EQ(down.DeltaDown().x, 0.0f);
    EXPECT_FLOAT_EQ(down.DeltaDownNormalized().y, 0.0f);
    EXPECT_FLOAT_EQ(down.DeltaFrame().x, 0.0f);
}

TEST_F(TouchInput, DragsNormaliseToFractionsOfTheScreenHeightOnBothAxes) {
    struct Case {
        const char* name;
        Engine::Vec2 to;
        Engine::Vec2 expected;
    };
    // Both axes are divided by the height of 1920: 692 - 500 = 192 px to the right gives 0.1,
    // although the screen is only 1080 wide, and -96 px on each axis gives -0.05.
    const Case cases[] = {
        {"right", {692, 800}, {0.1f, 0.0f}},
        {"up", {500, 992}, {0.0f, 0.1f}},
        {"down-left", {404, 704}, {-0.05f, -0.05f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The finger of the previous case was never released, so each case gets a new scene, a new
        // script and cleared input state.
        ResetScene();
        GetScene().Service<Engine::InputSystem>();
        received.clear();
        script = std::make_shared<Engine::ScriptedInput>();
        Engine::Input::ResetState();
        Engine::Input::SetSource(script);
        AddHandler();
        script->AtFrame(1).Press({500, 800}).Wait(1).MoveTo({c.to.x, c.to.y});
        // The run has to stop on the frame of the move. A finger that rests keeps sending drags,
        // and the last of them would then have a frame delta of zero.
        Frames(3);
        const InputResult& drag = Last("drag");
        EXPECT_NEAR(drag.DeltaDownNormalized().x, c.expected.x, 1e-6f);
        EXPECT_NEAR(drag.DeltaDownNormalized().y, c.expected.y, 1e-6f);
        EXPECT_NEAR(drag.DeltaFrameNormalized().x, c.expected.x, 1e-6f) << "the whole move came in one frame";
        EXPECT_FLOAT_EQ(drag.DeltaDown().x, c.to.x - 500.0f);
    }
}

// Moved is sticky: it depends on whether the touch has ever left the neighbourhood, not on where
// it is now. The distances from the down point are 20, 120 and 0 px, and the states None, Moved
// and Moved.
TEST_F(TouchInput, ATouchThatLeavesItsNeighbourhoodStaysMovedAfterComingBack) {
    // A hold time far longer than the test keeps the Hold state from interfering.
    AddHandler(0.05f, 10.0f);
    // 0.05 of the height is 96 px: 120 px is out, then back on the down point.
    script->AtFrame(1)
        .Press({500, 800})
        .Wait(1)
        .MoveTo({520, 800})
        .Wait(1)
        .MoveTo({620, 800})
        .Wait(1)
        .MoveTo({500, 800});
    script->Wait(1).Release();
    Frames(7);
    ASSERT_EQ(Events(), (std::vector<std::string>{"down", "drag", "drag", "drag", "up"}));
    EXPECT_EQ(received[1].sample.State, InputState::None) << "20 px is still near the down point";
    EXPECT_EQ(received[2].sample.State, InputState::Moved);
    EXPECT_EQ(received[3].sample.State, InputState::Moved);
    EXPECT_EQ(received[4].sample.State, InputState::Moved) << "the up sample is classified before it is sent";
    // 500 - 620, measured from the previous sample. Measured from the down point the same sample
    // would give 0.
    EXPECT_FLOAT_EQ(received[3].sample.DeltaFrame().x, -120.0f);
}

TEST_F(TouchInput, AStillTouchBecomesAHoldAndThenMovedWhenDraggedAway) {
    AddHandler(0.05f, 0.1f);
    // The final move is 200 px, about 0.104 of the height and so past the 0.05 threshold. The
    // frames of waiting before it let the 0.1 second hold time run out.
    script->AtFrame(1).Press({500, 800}).Wait(8).MoveTo({500, 1000}).Wait(1).Release();
    Frames(12);
    std::optional<size_t> firstHold;
    for (size_t i = 0; i < received.size(); ++i) {
        if (received[i].sample.State == InputState::Hold && !firstHold) {
            firstHold = i;
        }
    }
    ASSERT_TRUE(firstHold.has_value());
    EXPECT_GT(received[*firstHold].sample.Time.Elapsed(), 0.1f);
    // The samples on either side of the change bracket the threshold: at 0.1 seconds or less the
    // touch is not yet held. The first sample is the down, whose state is None, so there is one
    // before the first hold.
    EXPECT_LE(received[*firstHold - 1].sample.Time.Elapsed(), 0.1f) << "held, no sooner than the hold time";
    EXPECT_EQ(Last("up").State, InputState::Moved);
    // The up comes last, which makes the one before it the drag of the 200 px move. Leaving the
    // spot overrides a hold already reached.
    EXPECT_EQ(received[received.size() - 2].sample.State, InputState::Moved) << "the drag that left the spot";
}

TEST_F(TouchInput, SwipesCountOnReleaseInFourDirections) {
    struct Case {
        const char* name;
        Engine::Vec2 to;
        std::optional<Engine::Vec2Int> expected;
    };
    // The longer axis decides: a move of (200, 20) is right and (10, 300) is up. A tie such as
    // (100, 100) goes to the vertical axis. The last case travels exactly 5 px, equal to
    // minDistance, and a swipe has to go further than that.
    const Case cases[] = {
        {"right", {700, 820}, Engine::Vec2Int{1, 0}},
        {"left", {300, 780}, Engine::Vec2Int{-1, 0}},
        {"up", {510, 1100}, Engine::Vec2Int{0, 1}},
        {"down", {490, 500}, Engine::Vec2Int{0, -1}},
        {"equal diagonal counts as vertical", {600, 900}, Engine::Vec2Int{0, 1}},
        {"no further than minDistance", {505, 800}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetScene();
        GetScene().Service<Engine::InputSystem>();
        swipes.clear();
        script = std::make_shared<Engine::ScriptedInput>();
        Engine::Input::ResetState();
        Engine::Input::SetSource(script);
        Engine::Node* node = GetScene().CreateNode("Swipe");
        node->AddComponent<SwipeController>()->minDistance = 5.0f;
        script->AtFrame(1).Press({500, 800}).Wait(1).MoveTo({c.to.x, c.to.y});
        Frames(3);
        EXPECT_TRUE(swipes.empty()) << "nothing before the release";
        // Added once the scripted steps have been played, so the next frame carries it out and the
        // finger is still down for the check above.
        script->Release();
        Frames(1);
        if (c.expected) {
            ASSERT_EQ(swipes.size(), 1u);
            EXPECT_EQ(swipes[0].x, c.expected->x);
            EXPECT_EQ(swipes[0].y, c.expected->y);
        } else {
            EXPECT_TRUE(swipes.empty());
        }
    }
}

TEST_F(TouchInput, ATapInOneFrameIsNoSwipe) {
    // A tap travels 0 px, which is not further than even a minDistance of 0.
    GetScene().CreateNode("Swipe")->AddComponent<SwipeController>()->minDistance = 0.0f;
    script->AtFrame(1).Tap({500, 800});
    Frames(4);
    EXPECT_TRUE(swipes.empty());
}

// Follows the camera while a finger is down, the way aiming does: subscribes on the down, leaves on the up.
class FollowsWhileTouching : public Engine::Component {
public:
    void OnEnable() override {
        Extensions::AddOnce(InputHandler::OnDown, this, &FollowsWhileTouching::Down);
        Extensions::AddOnce(InputHandler::OnUp, this, &FollowsWhileTouching::Up);
    }
    // The class-wide events outlive this component, so it has to leave them when it is disabled.
    void OnDisable() override {
        InputHandler::OnDown.Remove(this, &FollowsWhileTouching::Down);
        InputHandler::OnUp.Remove(this, &FollowsWhileTouching::Up);
    }
    // A tap within one frame sends no up, so Up does not run and Follow stays subscribed. The next
    // down would then add it a second time if this were a plain Add.
    void Down(const InputResult&) { Extensions::AddOnce(cameraUpdated, this, &FollowsWhileTouching::Follow); }
    void Up(const InputResult&) { cameraUpdated.Remove(this, &FollowsWhileTouching::Follow); }
    void Follow() { ++follows; }

    Engine::Event<> cameraUpdated;
    int follows = 0;
};

TEST_F(TouchInput, TapsDoNotPileUpHandlersAddedOnTheDown) {
    AddHandler();
    auto* follower = GetScene().CreateNode("Aim")->AddComponent<FollowsWhileTouching>();
    // By the time the listeners are counted there have been three downs and no up, which is the
    // sequence that would pile up handlers.
    script->AtFrame(1).Tap({500, 800}).Wait(2).Tap({520, 800}).Wait(2).Press({500, 800});
    Frames(8);
    EXPECT_EQ(follower->cameraUpdated.ListenerCount(), 1u) << "two taps and a press: one handler";
    follower->cameraUpdated.Raise();
    EXPECT_EQ(follower->follows, 1);
    script->Release();
    Frames(1);
    EXPECT_FALSE(follower->cameraUpdated.HasListeners()) << "the finger is up";
}

} // namespace
