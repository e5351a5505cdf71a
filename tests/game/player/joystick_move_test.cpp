/*
 * Drives the shipped player with a scripted finger and checks how it switches between standing,
 * running and chopping. A press makes the player listen for camera updates while it looks for a
 * target; later drag samples start the run when nothing is in reach, and a tree in reach turns the
 * run into an attack. Lifting the finger ends either one. The tests queue finger steps, advance
 * frames and read the move controller, the attack state and the listener counts of static events,
 * so Build and the start calls must come before the finger.
 */
#include "engine/camera/camera_brain.h"
#include "engine/render/outline.h"
#include "engine/ui/image.h"
#include "game/character/aim.h"
#include "game/character/attack_controller.h"
#include "game/character/health.h"
#include "game/character/move_controller.h"
#include "game/character/player_animation_controller.h"
#include "game/character/target_finder.h"
#include "game/character/unit_event_channel.h"
#include "math_print.h"
#include "player_level.h"

#include <gtest/gtest.h>

#include <vector>

namespace PlayerTests {
namespace {

using Gameplay::Character::AttackState;
using Gameplay::Character::DealDamageInfo;

// A level with a bare root: the target search can find nothing, so running depends on the finger
// alone.
constexpr const char* kNoTrees = R"({"nodes": [{"name": "Level"}]})";
// A birch straight ahead with a player tree beside its standing spot, and an enemy-lane birch near that.
constexpr const char* kOneBirch = R"({"nodes": [{"name": "Level", "children": [
    {"name": "Birch", "prefab": "prefabs/trees/birch_tree.json", "position": [0.2, 0, 4]},
    {"name": "Beside", "prefab": "prefabs/trees/pine_tree.json", "position": [-1.5, 0, 3]},
    {"name": "Rivals", "prefab": "prefabs/trees/birch_tree.json", "position": [1.8, 0, 2.5],
     "overrides": [{"type": "Obstacle", "fields": {"belongsTo": "Enemy"}}]}
]}]})";

// The two colours differ in alpha as well as in their channels, so a marker still showing the
// wrong state cannot pass for the other.
const Engine::ColorRGBA8 kActivated{40, 220, 90, 255};
const Engine::ColorRGBA8 kDeactivated{255, 255, 255, 120};

class JoystickMove : public PlayerLevel {
protected:
    // An aim marker for the player, as the race canvas gives it one.
    void AddAimMarker() {
        // Needs Build first, because the marker is stored on the player that Build creates.
        Engine::Node* marker = GetScene().CreateNode("AimMarker");
        auto* aim = marker->AddComponent<Gameplay::Character::Aim>();
        aim->image = marker->AddComponent<Engine::Image>();
        aim->activatedColor = kActivated;
        aim->deactivatedColor = kDeactivated;
        player->aim = aim;
    }
    // Follows the player's aim and its image without checks, so a test must call AddAimMarker
    // before reading the colour.
    Engine::ColorRGBA8 MarkerColor() const { return player->Aim()->image->Color().ToColor8(); }

    bool Running() const { return player->MoveController()->IsActive(); }
    AttackState Attack() const { return player->AttackController()->State(); }
    // The event is static and shared by the whole process, so this counts every listener, not just
    // the player's. Expecting exactly 0 or 1 works as long as nothing else in the test scene
    // subscribes.
    static size_t SearchHandlers() { return Engine::CameraBrain::CameraUpdated.ListenerCount(); }

    // Frames until the condition holds; false when it never does within `limit`.
    template <typename Condition> bool FramesUntil(Condition condition, int limit = 400) {
        // The condition is tested before each frame, so one that already holds costs no frame and
        // the scene stops on the very frame that made it true.
        for (int i = 0; i < limit; ++i) {
            if (condition()) {
                return true;
            }
            Frame();
        }
        // Catches a condition that the last frame made true: with the default limit there are up
        // to 400 frames but 401 checks.
        return condition();
    }
};

TEST_F(JoystickMove, WithNoTreeTheFirstDragSampleRunsAndLiftingStopsAndKeepsThePivot) {
    Build(kNoTrees);
    StartRace();
    EXPECT_FALSE(Running());
    EXPECT_EQ(SearchHandlers(), 0u);

    finger.Press(Centre());
    Frame();
    EXPECT_FALSE(Running()) << "the down only starts the search";
    EXPECT_EQ(SearchHandlers(), 1u);
    Frame();
    EXPECT_TRUE(Running()) << "the first drag sample";

    // The drag takes 10 frames and the hold 20, so the 31 frames run below cover both before the
    // angles are read.
    finger.DragTo(Centre() + Engine::Vec2{200, 0}, 10).Hold(20);
    Frames(31);
    const Engine::Node* pivot = player->GetNode().Find("CameraContainer/CameraPivot");
    // A copy taken before the lift, so the last check compares the pivot with where it was and not
    // with itself.
    const Engine::Vec3 turned = pivot->EulerAngles();
    EXPECT_GT(turned.y, 5.0f) << "dragging right turns the view right";
    EXPECT_GT(player->GetNode().EulerAngles().y, 1.0f) << "the racer turns after the pivot";

    finger.Lift();
    Frame();
    EXPECT_FALSE(Running());
    EXPECT_EQ(SearchHandlers(), 0u);
    Frames(10);
    EXPECT_FLOAT_EQ(pivot->EulerAngles().y, turned.y) << "the pivot stays where the finger left it";
}

TEST_F(JoystickMove, TapsLeaveOneSearchHandlerThatTheNextLiftRemoves) {
    Build(kNoTrees);
    StartRace();
    finger.Tap(Centre()).Hold(2).Tap(Centre()).Hold(2);
    Frames(6);
    EXPECT_EQ(SearchHandlers(), 1u) << "a tap reports its down only; a second one adds nothing";
    EXPECT_FALSE(Running());
    // Unlike a tap, this press is held for frames before the lift, so the lift is reported and
    // takes away the handler the taps left behind.
    finger.Press(Centre()).Hold(3).Lift();
    Frames(6);
    EXPECT_EQ(SearchHandlers(), 0u);
}

TEST_F(JoystickMove, AHiddenRacerLetsGoOfTheFingerAndTheCamera) {
    Build(kNoTrees);
    StartRace();
    finger.Press(Centre());
    Frames(2);
    // Both counts must be 1 here, or the zeros expected after hiding would prove nothing.
    ASSERT_EQ(SearchHandlers(), 1u);
    ASSERT_EQ(Controllers::InputHandler::OnDrag.ListenerCount(), 1u);
    // No frame runs between this and the checks: the handlers have to be gone when SetActive
    // returns, not on a later update.
    player->GetNode().SetActive(false);
    EXPECT_EQ(SearchHandlers(), 0u);
    EXPECT_EQ(Controllers::InputHandler::OnDown.ListenerCount(), 0u);
    EXPECT_EQ(Controllers::InputHandler::OnDrag.ListenerCount(), 0u);
    EXPECT_EQ(Controllers::InputHandler::OnUp.ListenerCount(), 0u);
}

TEST_F(JoystickMove, EnteringWithTheFingerDownSearchesButRunsOnlyWithTheNextSample) {
    Build(kNoTrees);
    // Calls StartGame and Activate separately instead of StartRace so that the finger can go down
    // between them. The hold of 20 frames outlasts the 5 frames this test runs, so no lift
    // interferes.
    player->StartGame();
    finger.Press(Centre()).Hold(20);
    Frames(3);
    EXPECT_EQ(SearchHandlers(), 0u) << "the start state does not listen to the finger";
    player->Activate();
    Frame();
    EXPECT_EQ(player->StateMachine()->StateName(), "JoystickMoveState");
    EXPECT_EQ(SearchHandlers(), 1u);
    EXPECT_FALSE(Running());
    Frame();
    EXPECT_TRUE(Running());
}

TEST_F(JoystickMove, InReachTheRacerStopsFacesTheSpotAndTheKillWaitsForTheSwingToEnd) {
    Build(kOneBirch);
    AddAimMarker();
    Gameplay::Obstacles::Obstacle* birch = Tree("Birch");
    int hits = 0;
    bool killed = false;
    // The handler writes to locals by reference, so it is removed at the end of the test, before
    // they go out of scope. Each hit overwrites killed, and only a blow that leaves health at zero
    // or below sets it.
    player->EventChannel()->DamageDealt.Add(this, [&](const DealDamageInfo& info) {
        ++hits;
        killed = info.TakeDamageObject->Health()->Value() <= 0;
    });
    StartRace();
    finger.Press(Centre());

    ASSERT_TRUE(FramesUntil([&] { return player->TargetFinder()->Target() == birch; }));
    EXPECT_EQ(MarkerColor(), kActivated);
    EXPECT_TRUE(birch->GetNode().GetComponent<Engine::Outline>()->IsShown()) << "selected";

    ASSERT_TRUE(FramesUntil([&] { return Attack() == AttackState::Active; }));
    EXPECT_FALSE(Running());
    // Gives the racer time to finish turning; it may still face its running direction when the
    // attack begins.
    Frames(20);
    const Engine::Vec3 spot = birch->GetNearestPosition(player->Position());
    Engine::Vec3 toSpot = spot - player->Position();
    // Drops the height difference so that the angle measures only the turn on the ground.
    toSpot.y = 0;
    EXPECT_LT(Engine::Vec3::Angle(player->GetNode().Forward(), toSpot), 2.0f) << "faces the standing spot";

    // Stops on the frame of the fatal blow, while the swing is still playing. The checks below
    // therefore see the target released and the marker reset before the attack itself is over.
    ASSERT_TRUE(FramesUntil([&] { return killed; }));
    EXPECT_EQ(Attack(), AttackState::WaitForFinish);
    EXPECT_EQ(player->TargetFinder()->Target(), nullptr);
    EXPECT_FALSE(birch->GetNode().GetComponent<Engine::Outline>()->IsShown()) << "deselected";
    EXPECT_EQ(MarkerColor(), kDeactivated);
    EXPECT_FALSE(Tree("Beside")->IsActive()) << "the player's tree beside the racer is cleared";
    EXPECT_TRUE(Tree("Rivals")->IsActive()) << "a rival's tree is not the player's to clear";

    // The cap of 100 keeps a swing that never ends from hanging the test. A count above 0 shows
    // the wait was really seen, and one below 100 shows that the state changed and not that the
    // cap ran out.
    int waited = 0;
    while (Attack() == AttackState::WaitForFinish && waited < 100) {
        EXPECT_FALSE(Running()) << "drag samples do not restart running before the swing ends";
        Frame();
        ++waited;
    }
    EXPECT_GT(waited, 0);
    EXPECT_LT(waited, 100);
    // Leaving the wait does not itself start the run; one more frame brings the next drag sample,
    // which does.
    Frame();
    EXPECT_TRUE(Running()) << "the finger is still down and nothing is in reach: run on";
    EXPECT_EQ(Attack(), AttackState::Inactive);
    const int total = hits;
    Frames(60);
    EXPECT_EQ(hits, total) << "no more blows at a felled tree";
    player->EventChannel()->DamageDealt.Remove(this);
}

TEST_F(JoystickMove, LiftingMidSwingStopsAtOnceAndTheSwingsEndRestartsNothing) {
    Build(kOneBirch);
    int hits = 0;
    player->EventChannel()->DamageDealt.Add(this, [&](const DealDamageInfo&) { ++hits; });
    int swingEnds = 0;
    player->Animation()->OnAttackFinished.Add(this, [&] { ++swingEnds; });
    StartRace();
    finger.Press(Centre());
    // Stops on the frame of the first hit, so the lift falls in the middle of the swing.
    ASSERT_TRUE(FramesUntil([&] { return hits == 1; }));
    finger.Lift();
    Frame();
    EXPECT_EQ(Attack(), AttackState::Inactive);
    EXPECT_FALSE(Running());
    // Long enough for a continued attack to land another blow, which the hit count below would
    // reveal.
    Frames(80);
    EXPECT_EQ(Attack(), AttackState::Inactive);
    EXPECT_FALSE(Running());
    EXPECT_EQ(hits, 1);
    // Either count is accepted: the abandoned swing may still report its end once, but a second
    // end would mean a new swing had begun.
    EXPECT_LE(swingEnds, 1) << "the swing was left, not restarted";
    player->EventChannel()->DamageDealt.Remove(this);
    player->Animation()->OnAttackFinished.Remove(this);
}

TEST_F(JoystickMove, TurningTheViewOffTheTargetStopsTheAttackAndRunsOn) {
    Build(kOneBirch);
    // One entry per hit, so the size counts the blows and the values keep the flag each one
    // carried.
    std::vector<bool> refreshes;
    player->EventChannel()->DamageDealt.Add(
        this, [&](const DealDamageInfo& info) { refreshes.push_back(info.RefreshTargetCircle); });
    StartRace();
    finger.Press(Centre());
    ASSERT_TRUE(FramesUntil([&] { return refreshes.size() == 1; }));
    EXPECT_TRUE(refreshes[0]) << "the first hit on a tree";

    // From the middle of the 1080-wide screen, 540 + 500 = 1040, so the drag swings the view far
    // round while the finger stays on the screen.
    finger.DragTo(Centre() + Engine::Vec2{500, 0}, 8);
    ASSERT_TRUE(FramesUntil([&] { return player->TargetFinder()->Target() == nullptr; }, 60));
    EXPECT_EQ(Attack(), AttackState::Inactive);
    // The attack is already off on the frame the target is lost, but running is only expected
    // after another drag sample.
    Frame();
    EXPECT_TRUE(Running());
    player->EventChannel()->DamageDealt.Remove(this);
}

} // namespace
} // namespace PlayerTests
