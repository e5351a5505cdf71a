/*
 * Runs the bot against small made-up screens and judges it by the input it produces and what that
 * input does to the scene. Each frame the bot steps first and moves a scripted finger, which is
 * the global input source, then the scene ticks and its buttons and turning components react to
 * that finger. The bot finds things by the node names given in the fixture. Tests that try several
 * skills or seeds rebuild the scene between runs, and must create the services and the canvas
 * again each time.
 */
#include "engine/bot/bot_player.h"
#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "test_scene.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::BotPlayer;
using Engine::BotSkill;
using Engine::Node;
using Engine::Vec2;

constexpr float FrameLength = 1.0f / 60.0f;
const Vec2 ScreenCentre{500, 250};

// Stands for the game's camera: while the finger is held, dragging turns the view, so everything drawn
// over the world moves against the drag.
struct TurningView : Engine::Component {
    // With 1.5, a drag of 10 pixels to the right moves the node 15 pixels to the left.
    float pixelsPerDragPixel = 1.5f;
    void OnUpdate() override {
        // The frame of the press is left out, so that the finger landing somewhere new does not
        // count as a drag.
        if (Engine::Input::GetMouseButton(0) && !Engine::Input::GetMouseButtonDown(0)) {
            const Vec2 drag = Engine::Input::MouseDelta();
            const Engine::Vec3 at = GetNode().Position();
            GetNode().SetPosition(
                {at.x - drag.x * pixelsPerDragPixel, at.y - drag.y * pixelsPerDragPixel, at.z});
        }
    }
};

// Stands for the race camera: while the finger is held, dragging turns the camera itself (right turns
// right, up tilts up).
struct TurningCamera : Engine::Component {
    float degreesPerDragPixel = 0.1f;
    void OnUpdate() override {
        if (Engine::Input::GetMouseButton(0) && !Engine::Input::GetMouseButtonDown(0)) {
            const Vec2 drag = Engine::Input::MouseDelta();
            const Engine::Vec3 euler = GetNode().LocalEulerAngles();
            // A drag of 10 pixels right adds 1 degree of yaw, and 10 pixels up takes 1 degree off
            // the pitch. Roll is set to zero each time.
            GetNode().SetLocalEulerAngles(
                {euler.x - drag.y * degreesPerDragPixel, euler.y + drag.x * degreesPerDragPixel, 0.0f});
        }
    }
};

// A 1000 x 500 screen with an interface canvas; the bot's finger is the scene's input source.
class BotPlayerTest : public TestSupport::SceneTest {
protected:
    // Screen size and input are global, so they are put into a known state before anything in the
    // scene uses them. The finger already exists here, because member initialisers run before this
    // body.
    BotPlayerTest() {
        Engine::Screen::SetSize(1000, 500);
        Engine::Input::ResetState();
        Engine::Input::SetSource(finger);
        GetScene().Service<Engine::InputSystem>();
        GetScene().Service<Engine::EventSystem>();
        canvas = GetScene().CreateNode("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        names.buttons = {"StartButton", "ContinueButton"};
        names.selectedMarker = "HealthBar";
        names.targetCircle = "TargetCircle";
        names.aimMarker = "Aim";
    }
    ~BotPlayerTest() override {
        // The scene goes first, while input still has its source. The global input and screen size
        // are then put back so the next test does not inherit them.
        _scene.reset();
        Engine::Input::SetSource(nullptr);
        Engine::Input::ResetState();
        Engine::Screen::SetSize(Engine::Screen::DefaultWidth, Engine::Screen::DefaultHeight);
    }

    Node* MakeElement(const std::string& name, Vec2 centre, Vec2 size) {
        Node* node = GetScene().CreateNode(name, canvas);
        node->AddComponent<Engine::Image>()->GetRectTransform().SetSizeDelta(size);
        // Positions are used as screen pixels throughout these tests, with y growing upwards.
        node->SetPosition({centre.x, centre.y, 0});
        return node;
    }
    Engine::Button* MakeButton(const std::string& name, Vec2 centre = {500, 100}) {
        Engine::Button* button = MakeElement(name, centre, {240, 90})->AddComponent<Engine::Button>();
        // The button goes away when pressed, as the menu's and the result panels' do.
        button->OnClick.Add(this, [this, button] {
            // The counter goes up only after the scene has ticked, so a click in the very first
            // frame is recorded as 0.
            clicks.push_back(frame);
            button->GetNode().SetActive(false);
        });
        return button;
    }
    BotPlayer& MakeBot(BotSkill skill, uint32_t seed = 7) {
        // Replaces the earlier bot, so references to that one end here. The finger is shared and
        // carries over from bot to bot.
        bot.emplace(GetScene(), skill, seed, names, finger);
        return *bot;
    }
    // One frame as the simulator runs it: the bot looks and answers, then the scene ticks.
    void Play(float seconds, const std::function<void()>& afterFrame = {}) {
        // Rounded, not cut off: 0.2 seconds should be 12 frames even if the division gives a hair
        // under 12.
        const int frames = static_cast<int>(std::lround(seconds / FrameLength));
        for (int i = 0; i < frames; ++i) {
            bot->Step(FrameLength);
            Frame(FrameLength);
            ++frame;
            if (afterFrame) {
                afterFrame();
            }
        }
    }
    // Depth is left out, as only the distance on the screen matters.
    static float Distance(const Node& a, const Node& b) {
        const Engine::Vec3 d = a.Position() - b.Position();
        return std::sqrt(d.x * d.x + d.y * d.y);
    }

    std::shared_ptr<Engine::ScriptedInput> finger = std::make_shared<Engine::ScriptedInput>();
    Engine::ScreenNames names;
    Node* canvas = nullptr;
    std::optional<BotPlayer> bot;
    int frame = 0;
    std::vector<int> clicks;
};

TEST(BotSkillTest, NamesOfTheSkills) {
    EXPECT_FALSE(BotSkill::Named("idle")->playsRace);
    for (const char* name : {"weak", "median", "skilled"}) {
        EXPECT_TRUE(BotSkill::Named(name)->playsRace) << name;
    }
    // Names must match exactly: a capital letter or a trailing space is enough to be refused.
    for (const char* name : {"", "Skilled", "expert", "median "}) {
        EXPECT_FALSE(BotSkill::Named(name).has_value()) << '"' << name << '"';
    }
    EXPECT_GT(BotSkill::Weak().reactionSeconds, BotSkill::Median().reactionSeconds);
    EXPECT_GT(BotSkill::Median().reactionSeconds, BotSkill::Skilled().reactionSeconds);
    EXPECT_GT(BotSkill::Weak().aimError, BotSkill::Skilled().aimError);
}

TEST_F(BotPlayerTest, TapsAButtonItSeesOnceAfterReacting) {
    struct Case {
        const char* name;
        BotSkill skill;
    };
    for (const Case& c : {Case{"idle", BotSkill::Idle()}, Case{"weak", BotSkill::Weak()},
                          Case{"skilled", BotSkill::Skilled()}}) {
        ResetScene();
        GetScene().Service<Engine::InputSystem>();
        GetScene().Service<Engine::EventSystem>();
        canvas = GetScene().CreateNode("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        // Clicks and the frame count start over with each skill, so that the time worked out below
        // runs from this bot's first frame.
        clicks.clear();
        frame = 0;
        MakeButton("StartButton");
        MakeBot(c.skill);
        Play(2.0f);
        ASSERT_EQ(clicks.size(), 1u) << c.name;
        const float clickedAt = static_cast<float>(clicks[0]) * FrameLength;
        // The reaction may vary by 30 percent either way: one of 0.5 seconds would allow 0.35 to
        // 0.65, plus the length of the tap. The extra frames allow for the click landing on a
        // whole frame.
        EXPECT_GE(clickedAt, c.skill.reactionSeconds * 0.7f + BotPlayer::TapSeconds - FrameLength) << c.name;
        EXPECT_LE(clickedAt, c.skill.reactionSeconds * 1.3f + BotPlayer::TapSeconds + 3 * FrameLength)
            << c.name;
        // With the button gone, a playing bot holds the finger down to run; an idle one stays off.
        EXPECT_EQ(bot->FingerDown(), c.skill.playsRace) << c.name;
    }
}

TEST_F(BotPlayerTest, LeavesAloneButtonsItCannotSeeOrUse) {
    struct Case {
        const char* name;
        std::function<void(Engine::Button&)> hide;
    };
    const std::vector<Case> cases{
        {"inactive", [](Engine::Button& b) { b.GetNode().SetActive(false); }},
        {"faded out",
         [](Engine::Button& b) { b.GetNode().AddComponent<Engine::CanvasGroup>()->SetAlpha(0.0f); }},
        {"not interactable", [](Engine::Button& b) { b.SetInteractable(false); }},
        {"button switched off", [](Engine::Button& b) { b.SetEnabled(false); }},
        {"collapsed",
         [](Engine::Button& b) {
             // The node stays active and the button enabled; only its area on the screen shrinks
             // to nothing.
             b.GetNode().SetLocalScale({0, 0, 1});
         }},
        {"not one it knows", [](Engine::Button& b) { b.GetNode().SetName("SettingsButton"); }},
    };
    for (const Case& c : cases) {
        // A button that was left alone is still on the canvas, perhaps under its changed name, and
        // has to go before the next case adds its own.
        Node* old = canvas->Find("StartButton");
        if (old == nullptr) {
            old = canvas->Find("SettingsButton");
        }
        if (old != nullptr) {
            GetScene().Destroy(old);
            GetScene().FlushDestroyed();
        }
        clicks.clear();
        Engine::Button* button = MakeButton("StartButton");
        c.hide(*button);
        MakeBot(BotSkill::Skilled());
        Play(1.5f);
        EXPECT_TRUE(clicks.empty()) << c.name;
        // Most of these buttons would not report a click even if touched, so the tap count is what
        // shows the bot did not try.
        EXPECT_EQ(bot->Taps(), 0) << c.name;
    }
}

TEST_F(BotPlayerTest, HoldsOnAFreeSpotAndLetsGoForAButton) {
    Node* aim = MakeElement("Aim", ScreenCentre, {40, 40});
    // A panel over the first spot the bot would hold: the finger goes elsewhere, off the interface.
    MakeElement("Bar", {500, 150}, {1000, 40});
    MakeBot(BotSkill::Median());
    // Twelve frames, which is shorter than the median bot's reaction.
    Play(0.2f);
    EXPECT_FALSE(Engine::Input::GetMouseButton(0)) << "not before it has reacted";
    Play(0.5f);
    ASSERT_TRUE(Engine::Input::GetMouseButton(0));
    const Engine::Vec3 held = Engine::Input::MousePosition();
    // The bar covers the full width from y 130 to 170, so a finger that had stayed on the first
    // spot would hit it here.
    EXPECT_EQ(GetScene().Service<Engine::EventSystem>().Raycast({held.x, held.y}), nullptr);

    // The result panel comes up: the finger lifts, then taps continue.
    aim->SetActive(false);
    MakeButton("ContinueButton");
    bool liftedBeforeTap = false;
    Play(1.5f, [&] {
        // The callback runs after the tick, so clicks is already filled in the frame of the click.
        // Only a lift in an earlier frame can set the flag.
        if (!Engine::Input::GetMouseButton(0) && clicks.empty()) {
            liftedBeforeTap = true;
        }
    });
    EXPECT_TRUE(liftedBeforeTap);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(Engine::Input::GetMouseButton(0)) << "with the panel gone it holds again";
}

TEST_F(BotPlayerTest, AnIdleBotNeverTouchesTheRace) {
    Node* aim = MakeElement("Aim", ScreenCentre, {40, 40});
    Node* circle = MakeElement("TargetCircle", {650, 300}, {60, 60});
    circle->AddComponent<TurningView>();
    MakeBot(BotSkill::Idle());
    bool touched = false;
    Play(3.0f, [&] { touched = touched || Engine::Input::GetMouseButton(0); });
    EXPECT_FALSE(touched);
    // The circle starts 150 pixels across and 50 up from the aim, and any drag would have moved
    // it.
    EXPECT_FLOAT_EQ(Distance(*aim, *circle), std::sqrt(150.0f * 150.0f + 50.0f * 50.0f));
}

TEST_F(BotPlayerTest, DragsTheCircleOntoTheAimWithinItsMiss) {
    struct Case {
        const char* name;
        BotSkill skill;
    };
    std::vector<float> meanMiss;
    // The order matters: the means are compared by index below, from the best skill to the worst.
    for (const Case& c : {Case{"skilled", BotSkill::Skilled()}, Case{"median", BotSkill::Median()},
                          Case{"weak", BotSkill::Weak()}}) {
        float total = 0.0f;
        // A single seed can be lucky or unlucky, so the skills are compared on the mean of eight.
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            ResetScene();
            GetScene().Service<Engine::InputSystem>();
            canvas = GetScene().CreateNode("Canvas");
            canvas->AddComponent<Engine::Canvas>();
            Node* aim = MakeElement("Aim", ScreenCentre, {40, 40});
            Node* circle = MakeElement("TargetCircle", {700, 180}, {80, 80});
            circle->AddComponent<TurningView>();
            MakeBot(c.skill, seed);
            Play(6.0f);
            EXPECT_TRUE(Engine::Input::GetMouseButton(0)) << c.name << " seed " << seed;
            const float miss = Distance(*aim, *circle);
            // Within its miss, give or take the two pixels closer than which a finger cannot do better.
            EXPECT_LE(miss, c.skill.aimError * 40.0f + 2.0f) << c.name << " seed " << seed;
            total += miss;
        }
        meanMiss.push_back(total / 8.0f);
    }
    EXPECT_LT(meanMiss[0], meanMiss[1]);
    EXPECT_LT(meanMiss[1], meanMiss[2]);
    EXPECT_LT(meanMiss[0], 40.0f) << "a skilled bot lands inside the circle";
}

TEST_F(BotPlayerTest, WithNothingPickedOutItTurnsTheViewBackDownTheRace) {
    struct Case {
        const char* name;
        bool treePickedOut;
        bool straightensView;
    };
    for (const Case& c : {Case{"nothing picked out", false, true}, Case{"a tree picked out", true, false}}) {
        ResetScene();
        GetScene().Service<Engine::InputSystem>();
        canvas = GetScene().CreateNode("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        MakeElement("Aim", ScreenCentre, {40, 40});
        if (c.treePickedOut) {
            // This is the name the fixture gives as the selected marker. There is no target circle
            // in either case, so only the marker differs.
            MakeElement("HealthBar", {500, 400}, {120, 20});
        }
        Node* view = GetScene().CreateNode("Camera");
        view->SetTag(std::string(Engine::Camera::MainCameraTag));
        view->AddComponent<Engine::Camera>();
        view->AddComponent<TurningCamera>();
        // Turned 25 degrees to the left and tilted 12 down, which is about 28 degrees away from
        // straight ahead.
        view->SetLocalEulerAngles({12.0f, -25.0f, 0.0f});
        const Engine::Vec3 before = view->Forward();
        MakeBot(BotSkill::Median());
        Play(5.0f);
        // Ahead is the +z axis, so the z of the unit forward vector is the cosine of the angle off
        // it. Rounding can push it just above 1, where acos gives no number, hence the min. The
        // factor turns radians into degrees.
        const float offAhead = std::acos(std::min(1.0f, view->Forward().z)) * 57.29578f;
        if (c.straightensView) {
            EXPECT_LT(offAhead, 2.0f) << c.name;
        } else {
            // Compared exactly, since not even a small drag is allowed while the marker shows.
            EXPECT_EQ(view->Forward(), before) << c.name;
        }
        // The finger is down in both cases, so a view that stays still comes from holding steady
        // and not from letting go.
        EXPECT_TRUE(Engine::Input::GetMouseButton(0)) << c.name;
    }
}

TEST_F(BotPlayerTest, WithoutAnAimMarkerItAimsWithTheMiddleOfTheView) {
    // No Aim node is made, so the bot has to fall back on the screen's middle, 250 pixels from
    // this circle.
    Node* circle = MakeElement("TargetCircle", {300, 400}, {80, 80});
    circle->AddComponent<TurningView>();
    MakeBot(BotSkill::Skilled());
    Play(4.0f);
    const Engine::Vec3 at = circle->Position();
    EXPECT_LE(Engine::Vec2::Distance({at.x, at.y}, ScreenCentre),
              BotSkill::Skilled().aimError * 40.0f + 1.0f);
}

TEST_F(BotPlayerTest, AFingerAtTheScreenEdgeIsPutDownAgain) {
    MakeElement("Aim", ScreenCentre, {40, 40});
    // The view does not turn: dragging never brings the circle closer, so the finger runs to the edge.
    MakeElement("TargetCircle", {990, 250}, {60, 60});
    MakeBot(BotSkill::Skilled());
    int presses = 0;
    bool wasDown = false;
    float rightmost = 0.0f;
    Play(6.0f, [&] {
        const bool down = Engine::Input::GetMouseButton(0);
        // Counts changes from up to down, so a long hold is one press.
        presses += down && !wasDown ? 1 : 0;
        wasDown = down;
        if (down) {
            rightmost = std::max(rightmost, Engine::Input::MousePosition().x);
        }
    });
    // A second press shows that the finger was lifted at the edge and put down again to go on
    // dragging.
    EXPECT_GE(presses, 2);
    // The margin is a share of the width: 0.05, for instance, would keep the finger at or below x
    // 950.
    EXPECT_LE(rightmost, 1000.0f * (1.0f - BotPlayer::EdgeMargin));
}

TEST_F(BotPlayerTest, TheSameSeedGivesTheSameInput) {
    const auto record = [&](uint32_t seed) {
        ResetScene();
        GetScene().Service<Engine::InputSystem>();
        canvas = GetScene().CreateNode("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        MakeElement("Aim", ScreenCentre, {40, 40});
        MakeElement("TargetCircle", {300, 350}, {80, 80})->AddComponent<TurningView>();
        MakeBot(BotSkill::Median(), seed);
        std::vector<float> trace;
        Play(3.0f, [&] {
            // A frame can hold several pointer steps or none, so each is written out as three
            // numbers: kind, x and y.
            for (const auto& step : Engine::Input::PointerTransitions()) {
                trace.insert(trace.end(), {static_cast<float>(step.kind), step.position.x, step.position.y});
            }
        });
        return trace;
    };
    const std::vector<float> first = record(11);
    EXPECT_FALSE(first.empty());
    // Exact equality of the floats is meant: a run must repeat fully from its seed. The other seed
    // then shows that the seed has an effect at all.
    EXPECT_EQ(first, record(11));
    EXPECT_NE(first, record(12));
}

} // namespace
