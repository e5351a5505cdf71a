/*
 * Drives a camera brain through whole frames and checks which virtual camera is live and where the
 * real camera ends up. The fixture builds one tagged camera with a brain and three virtual cameras
 * at distinct positions, so a position alone tells which view is shown. Tests change activation,
 * priority or settings, run a frame, then read the camera node. With a timed blend, the frame that
 * notices a switch still shows the old view, so tests run one frame to switch and further ones to
 * advance. The two MainCamera tests build their own scenes and check how the main camera is looked
 * up.
 */
#include "camera_ui_test.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/node.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::CameraBlendDefinition;
using Engine::CameraBlendStyle;
using Engine::CameraBrain;
using Engine::Node;
using Engine::Quat;
using Engine::Vec3;
using Engine::VirtualCamera;
using TestSupport::Near;
using TestSupport::SameRotation;

// Creation order matters: the three virtual cameras start out active, so Finish, made last, is
// live until a test deactivates something.
class CameraBrainTest : public TestSupport::CameraUiTest {
protected:
    CameraBrainTest() {
        cameraNode = GetScene().CreateNode("Main Camera");
        cameraNode->SetTag("MainCamera");
        camera = cameraNode->AddComponent<Engine::Camera>();
        brain = cameraNode->AddComponent<CameraBrain>();
        // With a cut the camera reaches the live view in the same frame, so tests not about
        // blending can compare exact positions after one Frame.
        brain->SetDefaultBlend({CameraBlendStyle::Cut, 0.0f});
        menu = MakeVirtualCamera("Menu", {0, 0, 0});
        race = MakeVirtualCamera("Race", {10, 0, 0});
        finish = MakeVirtualCamera("Finish", {0, 20, 0});
    }
    // CameraUpdated is static and outlives a test, so whatever was added under this fixture has to
    // be removed here. Tests that added nothing run this too.
    ~CameraBrainTest() override { CameraBrain::CameraUpdated.Remove(this); }

    VirtualCamera* MakeVirtualCamera(const std::string& name, Vec3 position) {
        Node* node = GetScene().CreateNode(name);
        node->SetPosition(position);
        return node->AddComponent<VirtualCamera>();
    }
    // Switches the node, not the component; the activation test covers disabling the component
    // separately through SetEnabled.
    static void Activate(VirtualCamera* camera, bool active) { camera->GetNode().SetActive(active); }
    std::string LiveName() const {
        const VirtualCamera* live = brain->ActiveVirtualCamera();
        return live ? live->GetNode().Name() : "none";
    }

    Node* cameraNode = nullptr;
    Engine::Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* menu = nullptr;
    VirtualCamera* race = nullptr;
    VirtualCamera* finish = nullptr;
};

// The steps are cumulative: each starts from the activation state and priorities the one before it
// left, so reordering or removing a step changes what the later ones expect.
TEST_F(CameraBrainTest, LiveCameraAfterActivationSequences) {
    struct Step {
        std::string what;
        std::function<void()> act;
        std::string live;
        Vec3 cameraAt;
    };
    const auto toMenu = [this] {
        Activate(race, false);
        Activate(finish, false);
        Activate(menu, true);
    };
    // Race comes on while Menu is still active, so Race is the newer activation even before Menu
    // goes off. Run a second time, each call finds its node already in the requested state and the
    // live camera must stay Race.
    const auto toGame = [this] {
        Activate(race, true);
        Activate(menu, false);
        Activate(finish, false);
    };
    const auto toFinish = [this] {
        Activate(race, false);
        Activate(menu, false);
        Activate(finish, true);
    };
    const std::vector<Step> steps = {
        {"all three made active: the last activated wins", [] {}, "Finish", {0, 20, 0}},
        {"menu", toMenu, "Menu", {0, 0, 0}},
        {"game", toGame, "Race", {10, 0, 0}},
        {"game again changes nothing", toGame, "Race", {10, 0, 0}},
        {"finish after menu",
         [&] {
             // Both switches happen before the frame runs, so the brain sees just the final state,
             // with Finish active.
             toMenu();
             toFinish();
         },
         "Finish",
         {0, 20, 0}},
        {"activating an active camera again does not re-activate it",
         [this] {
             // Menu was inactive, so this is a real activation and makes it the newest. Finish was
             // already active, so the next call must not move it ahead of Menu.
             Activate(menu, true);
             Activate(finish, true);
         },
         "Menu",
         {0, 0, 0}},
        {"reactivated after a deactivation it wins again",
         [this] {
             // Off and on again within one frame still counts as a new activation, which puts
             // Finish ahead of Menu.
             Activate(finish, false);
             Activate(finish, true);
         },
         "Finish",
         {0, 20, 0}},
        {"a higher priority beats a later activation",
         [this] {
             // Race is activated last but loses to Menu's priority of 20. That activation also
             // prepares the next step: once Menu's component is disabled, Race beats Finish as the
             // later of the two.
             menu->SetPriority(20);
             Activate(race, true);
         },
         "Menu",
         {0, 0, 0}},
        {"disabling the component takes it out", [this] { menu->SetEnabled(false); }, "Race", {10, 0, 0}},
        {"none active: the camera stays where it is",
         [this] {
             // Menu's component is still disabled from the previous step, so no candidate is left
             // and the camera keeps Race's position, (10, 0, 0).
             Activate(race, false);
             Activate(finish, false);
         },
         "none",
         {10, 0, 0}},
    };
    for (const Step& step : steps) {
        step.act();
        Frame();
        EXPECT_EQ(LiveName(), step.live) << step.what;
        EXPECT_TRUE(Near(cameraNode->Position(), step.cameraAt)) << step.what;
    }
}

TEST_F(CameraBrainTest, BlendFindsTheMostSpecificDefinition) {
    brain->SetDefaultBlend({CameraBlendStyle::EaseInOut, 2.0f});
    // Menu to Race matches all three entries and must take the exact pair. Menu to Finish fits
    // just the second, Finish to Race just the third, and Finish to Menu none, which leaves the
    // default.
    brain->SetCustomBlends({
        {"Menu", "Race", {CameraBlendStyle::Linear, 1.0f}},
        {"Menu", "*", {CameraBlendStyle::EaseIn, 3.0f}},
        {"*", "Race", {CameraBlendStyle::EaseOut, 4.0f}},
    });
    struct Case {
        std::string from;
        std::string to;
        CameraBlendStyle style;
        float time;
    };
    const std::vector<Case> cases = {
        {"Menu", "Race", CameraBlendStyle::Linear, 1.0f},
        {"Menu", "Finish", CameraBlendStyle::EaseIn, 3.0f},
        {"Finish", "Race", CameraBlendStyle::EaseOut, 4.0f},
        {"Finish", "Menu", CameraBlendStyle::EaseInOut, 2.0f},
    };
    for (const Case& c : cases) {
        const CameraBlendDefinition blend = brain->FindBlend(c.from, c.to);
        EXPECT_EQ(blend.style, c.style) << c.from << " -> " << c.to;
        EXPECT_EQ(blend.time, c.time) << c.from << " -> " << c.to;
    }
}

TEST_F(CameraBrainTest, BlendMovesFromTheOldViewToTheNewAlongItsCurve) {
    brain->SetDefaultBlend({CameraBlendStyle::EaseInOut, 1.0f});
    brain->SetCustomBlends({{"Menu", "Race", {CameraBlendStyle::Linear, 1.0f}}});
    // Rotation and lens are set while Race is not live, so they first show through the blend: yaw
    // 0 to 90 and field of view 60 to 40, giving 45 and 50 half-way.
    race->GetNode().SetRotation(Quat::Euler(0, 90, 0));
    race->Lens().fieldOfView = 40.0f;
    // With the other two off, Menu is live and settled before the switch under test, which makes
    // the blend pair Menu to Race.
    Activate(race, false);
    Activate(finish, false);
    Frame(0.1f);
    ASSERT_EQ(LiveName(), "Menu");

    Activate(race, true);
    // This frame picks up the switch with no blend time elapsed, so Race is already the live
    // camera while the view is still at Menu.
    Frame(0.1f);
    EXPECT_EQ(LiveName(), "Race");
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_TRUE(Near(cameraNode->Position(), {0, 0, 0})) << "the view leaves on the frame after the switch";

    // Five frames of 0.1 s bring the elapsed time to 0.5 of 1 s, a linear weight of 0.5.
    Frames(5, 0.1f);
    EXPECT_TRUE(Near(cameraNode->Position(), {5, 0, 0})) << "linear midpoint";
    EXPECT_TRUE(SameRotation(cameraNode->Rotation(), Quat::Euler(0, 45, 0), 0.05f));
    EXPECT_NEAR(camera->FieldOfView(), 50.0f, 1e-3f) << "the lens blends too";
    EXPECT_NEAR(brain->BlendElapsed(), 0.5f, 1e-4f);

    // The elapsed time now reaches the full second, which ends the blend and leaves exactly Race's
    // view.
    Frames(5, 0.1f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(Near(cameraNode->Position(), {10, 0, 0}));
    EXPECT_NEAR(camera->FieldOfView(), 40.0f, 1e-4f);

    // Race to Finish uses the default ease-in-out: slow at first, the mean at the midpoint.
    Activate(finish, true);
    // The switch frame adds no blend time, so the two frames after it put the blend at 0.2 of its
    // second.
    Frame(0.1f);
    Frames(2, 0.1f);
    // The ease-in-out weight is t * t * (3 - 2t). At t = 0.2 that is 0.04 * 2.6 = 0.104, so the
    // expected position is (8.96, 2.08, 0), well short of the linear 20%.
    const Vec3 quarter = Vec3::Lerp({10, 0, 0}, {0, 20, 0}, 0.2f * 0.2f * (3.0f - 2.0f * 0.2f));
    EXPECT_TRUE(Near(cameraNode->Position(), quarter));
    // At t = 0.5 the weight is 0.25 * 2 = 0.5, the mean of the two positions.
    Frames(3, 0.1f);
    EXPECT_TRUE(Near(cameraNode->Position(), {5, 10, 0}));
}

TEST_F(CameraBrainTest, SwitchDuringABlendStartsFromWhatIsOnScreen) {
    brain->SetDefaultBlend({CameraBlendStyle::Linear, 1.0f});
    Activate(race, false);
    Activate(finish, false);
    Frame(0.1f);
    // Starts Menu to Race; the switch frame and five more leave the camera half-way at (5, 0, 0).
    Activate(race, true);
    Frame(0.1f);
    Frames(5, 0.1f);
    ASSERT_TRUE(Near(cameraNode->Position(), {5, 0, 0}));

    Activate(race, false); // back to the menu camera half-way
    // The new blend has to start from the blended view of the last frame. Starting from Race's own
    // view would throw the camera to (10, 0, 0).
    Frame(0.1f);
    EXPECT_EQ(LiveName(), "Menu");
    EXPECT_TRUE(Near(cameraNode->Position(), {5, 0, 0})) << "no jump";
    // Half of the new one-second blend from x = 5 to x = 0 gives 2.5; the following five frames
    // finish it at Menu.
    Frames(5, 0.1f);
    EXPECT_TRUE(Near(cameraNode->Position(), {2.5f, 0, 0}));
    Frames(5, 0.1f);
    EXPECT_TRUE(Near(cameraNode->Position(), {0, 0, 0}));
}

// Moves its target one unit along z in the late update and logs that it ran, so a test can see
// both the order of events and which target position the brain used. Both pointers must be set
// before the first frame, as they are used unchecked.
struct LateMover : Engine::Component {
    Node* target = nullptr;
    std::vector<std::string>* log = nullptr;
    void OnLateUpdate() override {
        target->Translate({0, 0, 1});
        log->push_back("late update");
    }
};

TEST_F(CameraBrainTest, CameraUpdatedIsRaisedEveryFrameAfterTheCameraWasPlaced) {
    Node* player = GetScene().CreateNode("Player");
    race->SetBody(Engine::CameraBody::Transposer);
    race->SetFollow(player);
    race->Transposer().followOffset = {0, 2, -5};
    std::vector<std::string> log;
    LateMover* mover = player->AddComponent<LateMover>();
    mover->target = player;
    mover->log = &log;
    std::vector<Vec3> seen;
    // The position is read inside the handler, so the checks below hold only if the camera was
    // placed before the event was raised.
    CameraBrain::CameraUpdated.Add(this, [&](CameraBrain& updated) {
        log.push_back("camera updated");
        EXPECT_EQ(&updated, brain);
        seen.push_back(updated.GetNode().Position());
    });
    Activate(menu, false);
    Activate(finish, false);

    Frames(2);
    EXPECT_EQ(log,
              (std::vector<std::string>{"late update", "camera updated", "late update", "camera updated"}));
    ASSERT_EQ(seen.size(), 2u);
    // The first late update takes the player to z = 1, and 1 - 5 = -4. The second takes it to z =
    // 2, giving -3. A brain that ran before the late update would be one unit behind.
    EXPECT_TRUE(Near(seen[0], {0, 2, -4})) << "placed from where OnLateUpdate left the target";
    EXPECT_TRUE(Near(seen[1], {0, 2, -3}));

    Activate(race, false);
    Frame();
    EXPECT_EQ(seen.size(), 3u) << "raised with no live camera too";
    brain->SetEnabled(false);
    Frame();
    EXPECT_EQ(seen.size(), 3u) << "a disabled brain does nothing";
}

TEST_F(CameraBrainTest, BodiesAndAim) {
    Node* player = GetScene().CreateNode("Player");
    // With a yaw of 90 the player's forward is +x and its right is -z; the expected positions
    // below follow from that.
    player->SetPositionAndRotation({1, 0, 1}, Quat::Euler(0, 90, 0)); // facing +x
    Activate(menu, false);
    Activate(finish, false);
    race->SetFollow(player);
    race->SetLookAt(player);

    race->SetBody(Engine::CameraBody::Transposer);
    // Bound to the target, 4 behind means -4 along x: (1 - 4, 3, 1). Bound to the world, the same
    // offset applies unrotated: (1, 3, 1 - 4).
    race->Transposer().followOffset = {0, 3, -4};
    Frame();
    EXPECT_TRUE(Near(cameraNode->Position(), {-3, 3, 1})) << "the offset turns with the target";
    race->Transposer().binding = Engine::TransposerBinding::World;
    Frame();
    EXPECT_TRUE(Near(cameraNode->Position(), {1, 3, -3}));
    EXPECT_TRUE(SameRotation(cameraNode->Rotation(), race->GetNode().Rotation())) << "aim does nothing";

    race->SetAim(Engine::CameraAim::LookAt);
    // The tracked point becomes (1, 3, 1), level with the camera at (1, 3, -3), so the view
    // direction is exactly +z.
    race->LookAtAim().trackedObjectOffset = {0, 3, 0};
    Frame();
    EXPECT_TRUE(Near(cameraNode->Forward(), {0, 0, 1})) << "looks level at the raised point";

    // Aim is switched off again so that the rotation checked below comes from the third-person
    // body, which takes it from the player.
    race->SetAim(Engine::CameraAim::DoNothing);
    race->SetBody(Engine::CameraBody::ThirdPersonFollow);
    race->ThirdPersonFollow().shoulderOffset = {0.5f, 1.5f, 0};
    // From (1, 0, 1), 0.5 to the right lowers z to 0.5, the shoulder height gives y = 1.5, and 2
    // behind lowers x to -1.
    race->ThirdPersonFollow().cameraDistance = 2.0f;
    Frame();
    EXPECT_TRUE(Near(cameraNode->Position(), {-1, 1.5f, 0.5f})) << "shoulder to the target's right, 2 behind";
    EXPECT_TRUE(SameRotation(cameraNode->Rotation(), player->Rotation()));

    // Written through the returned reference while the camera is live: the next frame must use the
    // value and leave it as written.
    race->ThirdPersonFollow().shoulderOffset.y = 2.5f; // a tuning panel writes it
    Frame();
    EXPECT_NEAR(race->ThirdPersonFollow().shoulderOffset.y, 2.5f, 0.0f);
    EXPECT_NEAR(cameraNode->Position().y, 2.5f, 1e-4f);
}

TEST_F(CameraBrainTest, DampingLagsAndCatchesUpAndANewlyLiveCameraStartsOnItsGoal) {
    Node* player = GetScene().CreateNode("Player");
    Activate(menu, false);
    Activate(finish, false);
    race->SetFollow(player);
    race->SetBody(Engine::CameraBody::Transposer);
    race->Transposer().binding = Engine::TransposerBinding::World;
    race->Transposer().followOffset = {0, 0, -10};
    race->Transposer().damping = {1, 1, 1};
    Frame();
    EXPECT_TRUE(Near(cameraNode->Position(), {0, 0, -10})) << "first frame live: on the goal";

    // The goal jumps 10 units in x. The loose bounds after one short frame ask just that the
    // camera has moved and still lags.
    player->SetPosition({10, 0, 0});
    Frame(0.1f);
    const float x = cameraNode->Position().x;
    EXPECT_GT(x, 0.5f);
    EXPECT_LT(x, 9.0f);
    // In total 1.1 s have passed since the jump, more than the damping time of 1 s, so at most 1%
    // of the 10 units, 0.1, may remain.
    Frames(10, 0.1f);
    EXPECT_NEAR(cameraNode->Position().x, 10.0f, 0.1f + 1e-3f) << "99% of the gap in one damping time";

    Activate(race, false);
    // A frame without Race live has to run before it returns; the player then moves while Race is
    // off, and the return must start on the new goal instead of damping from the old place.
    Frame();
    player->SetPosition({50, 0, 0});
    Activate(race, true);
    Frame();
    EXPECT_TRUE(Near(cameraNode->Position(), {50, 0, -10})) << "no lag carried over from before";
}

TEST_F(CameraBrainTest, DestroyedLiveCameraHandsOverWithTheBlendOfItsName) {
    // The default stays a cut, so IsBlending is true later only if the brain still finds this
    // entry by the name Finish after that node is gone.
    brain->SetCustomBlends({{"Finish", "Race", {CameraBlendStyle::Linear, 1.0f}}});
    Activate(menu, false);
    Frame(0.1f);
    ASSERT_EQ(LiveName(), "Finish");
    GetScene().Destroy(&finish->GetNode());
    Frame(0.1f); // destroyed at the end of this frame
    // First frame without Finish: it picks up the switch to Race at zero blend time. The finish
    // pointer must not be used from here on.
    Frame(0.1f);
    EXPECT_EQ(LiveName(), "Race");
    EXPECT_TRUE(brain->IsBlending());
    Frames(5, 0.1f);
    EXPECT_TRUE(Near(cameraNode->Position(), {5, 10, 0}));
}

} // namespace

namespace {

// Subscribes on every tap, as a touch handler would, and never removes anything itself.
struct TapListener : Engine::Component {
    int* calls = nullptr;
    void OnTap() {
        // The component itself is the owner key, so a second tap adds under the same key and must
        // not lead to a second call per frame.
        CameraBrain::CameraUpdated.Add(this, [this](CameraBrain&) { ++*calls; });
    }
};

TEST_F(CameraBrainTest, AnUpdatedHandlerAddedTwiceRunsOnceAndADestroyedOwnersIsDropped) {
    int calls = 0;
    auto* listener = GetScene().CreateNode("Touch")->AddComponent<TapListener>();
    listener->calls = &calls;
    listener->OnTap();
    listener->OnTap(); // a press and a release inside one frame
    // The count is compared relative to this value because the event is static and may hold other
    // listeners. Taken after both taps, it must drop by exactly one, which also shows that the two
    // adds left a single entry.
    const size_t before = CameraBrain::CameraUpdated.ListenerCount();
    Frame();
    EXPECT_EQ(calls, 1);

    GetScene().Destroy(&listener->GetNode());
    Frame(); // still called this frame: destruction happens at its end
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(CameraBrain::CameraUpdated.ListenerCount(), before - 1);
    Frame();
    EXPECT_EQ(calls, 2) << "the destroyed owner's handler is not called";
}

TEST_F(CameraBrainTest, WithNoLiveVirtualCameraTheBrainLeavesARigPlacedCameraAlone) {
    for (VirtualCamera* each : {menu, race, finish}) {
        Activate(each, false);
    }
    Frame();
    // Set after a frame in which the brain already had no live camera; the two frames that follow
    // must not write the earlier view back.
    cameraNode->SetPosition({3, 4, 5}); // a rig placing the camera
    Frames(2);
    EXPECT_TRUE(Near(cameraNode->Position(), {3, 4, 5}));
    Activate(race, true);
    Frame();
    EXPECT_TRUE(Near(cameraNode->Position(), {10, 0, 0})) << "a live camera takes over again";
}

TEST(MainCamera, IsFoundInOnCreateWhereverTheCameraSitsInTheDocument) {
    struct AsksForTheCamera : Engine::Component {
        Engine::Camera* found = nullptr;
        void OnCreate() override { found = Engine::Camera::Main(); }
    };
    for (bool cameraFirst : {false, true}) {
        SCOPED_TRACE(cameraFirst ? "camera first" : "camera last");
        Engine::Scene scene;
        // The tree is built in deferred form: with the camera last, the asker's component is added
        // before any camera exists, so it can find one only if OnCreate waits until CompleteBuild.
        Node* root = scene.CreateNodeForBuild("Level");
        Node* asker = nullptr;
        Node* cameraNode = nullptr;
        for (int i = 0; i < 2; ++i) {
            // Picks the order of the siblings: the camera is made at i = 0 when cameraFirst is
            // true and at i = 1 otherwise.
            if ((i == 0) == cameraFirst) {
                cameraNode = scene.CreateNode("Main Camera", root);
                cameraNode->SetTag("MainCamera");
                cameraNode->AddComponent<Engine::Camera>();
            } else {
                asker = scene.CreateNode("Marker", root);
                asker->AddComponent<AsksForTheCamera>();
            }
        }
        scene.CompleteBuild(root);
        EXPECT_EQ(asker->GetComponent<AsksForTheCamera>()->found, cameraNode->GetComponent<Engine::Camera>());
    }
}

TEST(MainCamera, BelongsToItsScene) {
    Engine::Scene first;
    Node* node = first.CreateNode("Main Camera");
    node->SetTag("MainCamera");
    Engine::Camera* camera = node->AddComponent<Engine::Camera>();
    EXPECT_EQ(Engine::Camera::Main(first), camera);
    Engine::Scene second; // now the current scene
    EXPECT_EQ(Engine::Camera::Main(second), nullptr)
        << "the first scene's camera is not in the second's list";
    EXPECT_EQ(Engine::Camera::Main(first), camera);
    Node* secondNode = second.CreateNode("Main Camera");
    secondNode->SetTag("MainCamera");
    Engine::Camera* secondCamera = secondNode->AddComponent<Engine::Camera>();
    // Without an argument the lookup uses the current scene, which is the second; asking for the
    // first by name of scene must still give its own camera.
    EXPECT_EQ(Engine::Camera::Main(), secondCamera) << "the current scene's own";
    EXPECT_EQ(Engine::Camera::Main(first), camera);
}

} // namespace
