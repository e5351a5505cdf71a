// Perfect hits on the shipped race canvas (target circle, aim marker, the circle's placer) and the
// shipped player: the aim test at the impact, the multiplied damage, and the circle's placement loop.

#include "engine/scene/node.h"
#include "game/character/attack_controller.h"
#include "game/character/damage_multiplier.h"
#include "game/character/deal_damage_info.h"
#include "game/character/player.h"
#include "game/character/target_circle_placer.h"
#include "game/ui/marker_scene.h"
#include "game/ui/snap_ui_to_world_point.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace PerfectTests {
namespace {

using Gameplay::Character::AttackController;
using Gameplay::Character::DamageMultiplier;
using Gameplay::Character::DealDamageInfo;
using Gameplay::Character::TargetCirclePlacer;
using Gameplay::Obstacles::Obstacle;
using Gameplay::Obstacles::ObstacleAffiliation;
using State = Ui::Components::TargetCircle::State;

// Puts the shipped player 3 units in front of a pine and connects its damage multiplier to the
// canvas. A hit goes through the attack controller, which asks the multiplier whether the aim is
// in the circle; the resulting info then reaches the placer, which shows, moves or hides the
// circle for the selected tree.
class PerfectHits : public MarkerTests::MarkerScene {
protected:
    // Setup happens here and not in a constructor because ASSERT macros need a function they can
    // return from; a fatal failure here also skips the test body.
    void SetUp() override {
        LoadCanvas();
        aim = canvas->Find("AimMarker");
        ASSERT_NE(aim, nullptr);
        placer = canvas->GetComponent<TargetCirclePlacer>();
        ASSERT_NE(placer, nullptr);
        Engine::Node* playerNode = assets.Instantiate("prefabs/racers/player.json", GetScene(), nullptr,
                                                      {0, 0, 1}, Engine::Quat::Identity());
        ASSERT_NE(playerNode, nullptr);
        player = playerNode->GetComponent<Gameplay::Character::Player>();
        attack = playerNode->GetComponent<AttackController>();
        multiplier = playerNode->GetComponent<DamageMultiplier>();
        ASSERT_NE(attack, nullptr);
        ASSERT_NE(multiplier, nullptr);
        // The race scene wires the player's multiplier to the canvas's circle and marker.
        multiplier->targetCircle = circle;
        multiplier->aim = aim;
        tree = AddTree("pine_tree", {0, 0, 4});
        ASSERT_NE(tree, nullptr);
        Frame();
    }

    bool Shown() const { return circle->GetNode().ActiveInHierarchy(); }
    // The aim marker moved offset away from the circle on screen.
    void AimAt(const Engine::Vec3& offset) { aim->SetPosition(circle->Position() + offset); }
    // Goes through the real attack path and returns the info it produced, so tests can read the
    // damage dealt and both flags.
    DealDamageInfo Hit(Obstacle& target) {
        return attack->DealDamage(target, *player, target.GetNode().Position());
    }
    // The hide takes a frame for the trigger, then 0.25 s: 13 frames of 0.02 s, 14 to be sure.
    void HideTime() { Frames(14); }

    Engine::Node* aim = nullptr;
    TargetCirclePlacer* placer = nullptr;
    Gameplay::Character::Player* player = nullptr;
    AttackController* attack = nullptr;
    DamageMultiplier* multiplier = nullptr;
    Obstacle* tree = nullptr;
};

TEST_F(PerfectHits, TheAimMustLieStrictlyInsideAShownCircle) {
    circle->Show();
    circle->GetNode().SetPosition({500, 800, 0});
    // The edge cases rely on this radius. The diagonal offset gives 45² + 60² = 2025 + 3600 = 5625
    // = 75², exactly on the edge, and must be refused.
    ASSERT_FLOAT_EQ(circle->SqrRadius(), 75.0f * 75.0f);
    struct Case {
        const char* what;
        Engine::Vec3 offset;
        bool perfect;
    };
    const Case cases[] = {
        {"at the centre", {0, 0, 0}, true}, {"just inside", {74.9f, 0, 0}, true},
        {"on the edge", {75, 0, 0}, false}, {"on the edge diagonally", {45, 60, 0}, false},
        {"outside", {0, -90, 0}, false},
    };
    for (const Case& c : cases) {
        AimAt(c.offset);
        EXPECT_EQ(multiplier->CanMultiply(), c.perfect) << c.what;
    }

    // Back at the centre, where the aim would count, so each refusal below comes from the one
    // condition that was changed.
    AimAt({});
    circle->SetEnabled(false);
    EXPECT_FALSE(multiplier->CanMultiply()) << "a disabled circle";
    circle->SetEnabled(true);
    circle->HideInstant();
    EXPECT_FALSE(multiplier->CanMultiply()) << "a hidden circle";
    circle->Show();
    multiplier->aim = nullptr;
    EXPECT_FALSE(multiplier->CanMultiply()) << "no aim marker";
    // The marker is restored along with this, so the missing circle is the sole reason for the
    // refusal.
    multiplier->targetCircle = nullptr;
    multiplier->aim = aim;
    EXPECT_FALSE(multiplier->CanMultiply()) << "no circle";
}

TEST_F(PerfectHits, APerfectHitMultipliesAndTruncatesTheDamage) {
    struct Case {
        int damage;
        float multiplier;
        bool aimInside;
        int dealt;
        bool multiplied;
    };
    const Case cases[] = {
        {3, 1.5f, true, 4, true}, // 4.5 truncated
        {3, 1.5f, false, 3, false},
        {3, 1.0f, true, 3, true}, // a multiplier of 1 is still a perfect hit
        {2, 2.5f, true, 5, true},
    };
    Hit(*tree); // the first hit always refreshes; the cases below are later hits
    // Health is refilled here and after each case, so the accumulated damage cannot fell the tree
    // halfway through the table.
    tree->Health()->Reset();
    for (const Case& c : cases) {
        attack->damage = c.damage;
        multiplier->multiplier = c.multiplier;
        // The circle is shown and put back for each case, since an aim inside a hidden circle
        // would not count.
        circle->Show();
        circle->GetNode().SetPosition({500, 800, 0});
        // The first offset has a squared length of 200, well below 5625; the second has 40000 and
        // lies outside.
        AimAt(c.aimInside ? Engine::Vec3{10, 10, 0} : Engine::Vec3{200, 0, 0});
        const DealDamageInfo info = Hit(*tree);
        EXPECT_EQ(info.Damage, c.dealt) << c.damage << " x " << c.multiplier;
        EXPECT_EQ(info.Multiplied, c.multiplied);
        // After the first hit, a refresh is requested for perfect hits and not for ordinary ones.
        EXPECT_EQ(info.RefreshTargetCircle, c.multiplied);
        tree->Health()->Reset();
    }
}

TEST_F(PerfectHits, TheFirstHitAfterAResetRefreshesAndIsPerfectOnlyWhenTheAimIsInAShownCircle) {
    attack->damage = 3;
    multiplier->multiplier = 1.5f;
    // Gives the placer a target, without which the hit would not show the circle.
    tree->Select();
    // The aim is tested before the hit's own refresh shows the circle, so this hit cannot be
    // perfect.
    const DealDamageInfo hidden = Hit(*tree);
    EXPECT_TRUE(hidden.RefreshTargetCircle);
    EXPECT_FALSE(hidden.Multiplied);
    EXPECT_EQ(hidden.Damage, 3);
    EXPECT_EQ(circle->CurrentState(), State::Active) << "the first hit shows the circle at once";

    // Makes the next hit count as the first again. This time the circle is already up, so the same
    // hit refreshes and multiplies: 3 x 1.5 = 4.5, cut to 4.
    attack->Reset();
    AimAt({});
    const DealDamageInfo shown = Hit(*tree);
    EXPECT_TRUE(shown.RefreshTargetCircle);
    EXPECT_TRUE(shown.Multiplied);
    EXPECT_EQ(shown.Damage, 4);
}

TEST_F(PerfectHits, TheCircleFollowsTheSelectedTreeThroughHitsMissesAndPerfectHits) {
    Engine::Node* point = tree->MultiplyPoint();
    ASSERT_NE(point, nullptr);
    tree->Select();
    EXPECT_EQ(placer->Target(), tree);
    EXPECT_FALSE(Shown());

    Hit(*tree); // the first hit
    EXPECT_EQ(circle->CurrentState(), State::Active);
    EXPECT_EQ(circle->GetNode().GetComponent<Ui::Components::SnapUiToWorldPoint>()->snapPoint.Get(), point);
    EXPECT_LT(point->Position().z, tree->GetNode().Position().z) << "on the face towards the racer";
    Frame();

    // 300 is far beyond the radius of 75, so this is an ordinary hit that leaves the circle where
    // it is.
    AimAt({300, 0, 0});
    EXPECT_FALSE(Hit(*tree).Multiplied);
    EXPECT_TRUE(circle->ArrowsActive()) << "a miss shows the arrows";
    EXPECT_EQ(circle->CurrentState(), State::Active);

    // Saved to show two things: the spot stays put during the hide, and it has changed once the
    // circle is back.
    const Engine::Vec3 before = point->Position();
    AimAt({});
    EXPECT_TRUE(Hit(*tree).Multiplied);
    EXPECT_EQ(circle->CurrentState(), State::Hide) << "a perfect hit first hides the circle";
    EXPECT_EQ(point->Position(), before) << "the spot moves only when the circle shows again";
    // It shows again only once the hide is over and the frame after that has ended.
    std::vector<State> seen;
    // Records the state after each frame, so the moment of reappearance can be found afterwards.
    for (int i = 0; i < 20; ++i) {
        Frame();
        seen.push_back(circle->CurrentState());
    }
    ASSERT_EQ(seen.back(), State::Active);
    const auto firstActive = std::find(seen.begin(), seen.end(), State::Active) - seen.begin();
    // The hide lasts 0.25 s, which is 12.5 frames of 0.02 s and so takes 13. Index 12 is the state
    // after the 13th frame, the earliest point at which the circle may be back.
    EXPECT_GE(firstActive, 12) << "not before the hide has played";
    for (long i = 0; i < firstActive; ++i) {
        EXPECT_NE(seen[i], State::Active) << "frame " << i;
    }
    EXPECT_NE(point->Position(), before) << "a new random spot";
    EXPECT_TRUE(Shown());
}

TEST_F(PerfectHits, HitsOutsideThePlayersSelectedLaneLeaveTheCircleAlone) {
    Obstacle* enemyTree = AddTree("pine_tree", {4, 0, 4});
    // Turns the second pine into one of the enemies' trees; shipped pines belong to the player.
    enemyTree->belongsTo = ObstacleAffiliation::Enemy;
    Frame();

    // A player-lane tree hit while nothing is selected.
    Hit(*tree);
    EXPECT_EQ(circle->CurrentState(), State::Ready);
    EXPECT_FALSE(circle->ArrowsActive());

    tree->Select();
    // The hit above used up the first-hit refresh. Resetting it makes the next hit a refreshing
    // one, so the lane alone can be what keeps the circle away.
    attack->Reset();
    Hit(*enemyTree); // refreshing, but in the enemies' lane
    EXPECT_EQ(circle->CurrentState(), State::Ready);
    EXPECT_FALSE(circle->ArrowsActive());
}

TEST_F(PerfectHits, DeselectingOrFellingTheTreeTakesTheCircleAway) {
    tree->Select();
    Hit(*tree);
    ASSERT_EQ(circle->CurrentState(), State::Active);
    tree->Deselect();
    EXPECT_EQ(placer->Target(), nullptr);
    EXPECT_EQ(circle->CurrentState(), State::Ready) << "deselection hides at once";
    EXPECT_FALSE(Shown());

    // Felling: the destruction hides it with the animation, and the killing hit then finds no target.
    tree->Select();
    // Makes the next hit show the circle at once again, so there is something to hide when the
    // tree falls.
    attack->Reset();
    Hit(*tree);
    // Far more than the tree's health, so a single hit fells it.
    attack->damage = 1000;
    Hit(*tree);
    EXPECT_EQ(placer->Target(), nullptr);
    EXPECT_EQ(circle->CurrentState(), State::Hide);
    tree->Deselect(); // a dead tree's deselection leaves the circle to its hide
    EXPECT_EQ(circle->CurrentState(), State::Hide);
    HideTime();
    Frames(5);
    EXPECT_EQ(circle->CurrentState(), State::Ready);
    EXPECT_FALSE(Shown());
}

TEST_F(PerfectHits, ADelayedShowThatFindsNoTargetDoesNothing) {
    tree->Select();
    Hit(*tree);
    Frame();
    AimAt({});
    ASSERT_TRUE(Hit(*tree).Multiplied); // the show now waits for the hide
    // Removes the target while the show is still pending. The 19 frames that follow outlast the
    // hide, so the delayed show has had its chance to run and must leave the circle alone.
    tree->Deselect();
    HideTime();
    Frames(5);
    EXPECT_EQ(circle->CurrentState(), State::Ready);
    EXPECT_FALSE(Shown());
}

TEST_F(PerfectHits, ACircleSwitchedOffDuringItsHideIsPlacedAgain) {
    tree->Select();
    Hit(*tree);
    Frame();
    AimAt({});
    ASSERT_TRUE(Hit(*tree).Multiplied);
    Engine::Node* markers = canvas->Find("WorldMarkers");
    markers->SetActive(false);
    // Three frames are 0.06 s, so the circle is switched off well before its 0.25 s hide could end
    // by itself.
    Frames(3);
    markers->SetActive(true);
    // Only six frames have passed since the perfect hit, fewer than the 13 a full hide takes, so
    // the circle is back because the interrupted hide was treated as over.
    Frames(3);
    EXPECT_EQ(circle->CurrentState(), State::Active) << "the waiting show was not stuck";
    EXPECT_TRUE(Shown());
}

} // namespace
} // namespace PerfectTests
