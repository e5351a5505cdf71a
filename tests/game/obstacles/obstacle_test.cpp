/*
 * Exercises single trees built from the shipped prefabs: health and hits, selection, standing
 * spots, the point on a face, the scale animation and fading. Each test places its own trees with
 * AddTree and calls the Obstacle directly, then reads the result from the tree's child nodes and
 * components or from events on the shared channel. Handlers on that channel are keyed by the test
 * object and removed at the end of the test, because they write to its local variables. Animation
 * and fades advance only while the test runs frames.
 */
#include "engine/animation/animator.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "game/character/deal_damage_info.h"
#include "game/obstacles/hide_obstacle_animation.h"
#include "game/pool/pool_effect.h"
#include "tree_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace ObstacleTests {
namespace {

using Gameplay::Character::DealDamageInfo;
using Gameplay::Obstacles::Obstacle;

// Builds a hit one unit above the tree's origin and 0.4 in front of it on the -z side, so the hit
// point follows the tree wherever a test puts it.
DealDamageInfo HitOn(Obstacle* tree, int damage) {
    return DealDamageInfo(tree, {}, tree->Position() + Engine::Vec3{0, 1, -0.4f}, damage, false, false);
}

// Compares the two prefabs with each other and not with fixed numbers, so their values can be
// retuned as long as pine and birch still differ in health and the pine stays the wider one.
TEST_F(TreeScene, ShippedTreesDifferInHealthAndCacheTheirParts) {
    Obstacle* pine = AddTree("pine_tree", {0, 0, 0});
    Obstacle* birch = AddTree("birch_tree", {4, 0, 0});
    ASSERT_NE(pine, nullptr);
    ASSERT_NE(birch, nullptr);
    ASSERT_NE(pine->Health(), nullptr);
    EXPECT_NE(pine->Health()->Max(), birch->Health()->Max());
    EXPECT_TRUE(pine->Health()->IsFull());
    EXPECT_GT(pine->Radius(), birch->Radius());
    EXPECT_EQ(pine->BelongsTo(), Gameplay::Obstacles::ObstacleAffiliation::Player);
    EXPECT_TRUE(pine->IsActive());
    EXPECT_TRUE(pine->IsAlive());

    auto* outline = pine->GetNode().GetComponent<Engine::Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_FALSE(outline->IsShown());
    // The count must hold before the first target is read below.
    ASSERT_EQ(outline->Targets().size(), 1u) << "the tree's mesh is the outline's target";
    EXPECT_EQ(&outline->Targets()[0].renderer->GetNode(), pine->GetNode().Find("Model"));
}

// The Destroyed handler notes whether the trunk is still up at that moment, which shows that the
// tree is hidden before listeners hear of it.
TEST_F(TreeScene, TheKillingHitDestroysBeforeItIsAnnounced) {
    Obstacle* birch = AddTree("birch_tree", {0, 0, 0});
    ASSERT_NE(birch, nullptr);
    std::vector<std::string> events;
    channel->Destroyed.Add(this, [&](Obstacle& tree) {
        events.push_back(std::string("destroyed, trunk ") +
                         (tree.GetNode().Find("Trunk")->ActiveSelf() ? "up" : "down"));
    });
    channel->TakeDamage.Add(
        this, [&](const DealDamageInfo& info) { events.push_back("damage " + std::to_string(info.Damage)); });

    // The three hits bring health down to exactly zero: with a maximum of 5 they are 0, 4 and 1,
    // leaving 5, 1 and 0. Only the last returns false.
    const int max = birch->Health()->Max();
    EXPECT_TRUE(birch->TakeDamage(HitOn(birch, 0))) << "a hit of 0 is still a hit";
    EXPECT_TRUE(birch->TakeDamage(HitOn(birch, max - 1)));
    EXPECT_FALSE(birch->TakeDamage(HitOn(birch, 1)));
    EXPECT_EQ(events, (std::vector<std::string>{"damage 0", "damage " + std::to_string(max - 1),
                                                "destroyed, trunk down", "damage 1"}));
    EXPECT_FALSE(birch->IsAlive());
    EXPECT_TRUE(birch->IsActive()) << "destruction leaves IsActive to the racers";
    channel->Destroyed.Remove(this);
    channel->TakeDamage.Remove(this);
}

// The outline is checked right after each call with no frame in between, so showing and hiding it
// must take effect at once.
TEST_F(TreeScene, SelectShowsTheOutlineAndAnnouncesIt) {
    Obstacle* pine = AddTree("pine_tree", {0, 0, 0});
    std::vector<std::string> events;
    channel->Selected.Add(this, [&](Obstacle&) { events.push_back("selected"); });
    channel->Deselected.Add(this, [&](Obstacle&) { events.push_back("deselected"); });
    auto* outline = pine->GetNode().GetComponent<Engine::Outline>();
    pine->Select();
    EXPECT_TRUE(outline->IsShown());
    pine->Deselect();
    EXPECT_FALSE(outline->IsShown());
    EXPECT_EQ(events, (std::vector<std::string>{"selected", "deselected"}));
    channel->Selected.Remove(this);
    channel->Deselected.Remove(this);
}

TEST_F(TreeScene, StandingSpotsAndFacesAreChosenByDistanceFirstListedOnTies) {
    Obstacle* pine = AddTree("pine_tree", {10, 0, 20});
    const Engine::Vec3 front = pine->GetNode().Find("Spots/Front")->Position();
    const Engine::Vec3 left = pine->GetNode().Find("Spots/Left")->Position();
    EXPECT_EQ(pine->GetNearestPosition({10, 0, 10}), front);
    // On the line of points as far from Front as from Left, out from the tree: Front is listed first.
    const Engine::Vec3 apart = left - front;
    // Turns the line from Front to Left by a quarter in the ground plane. With Front at (0, 0, -1)
    // and Left at (-1, 0, 0) from the tree, `apart` is (-1, 0, 1) and `across` is (-1, 0, -1);
    // their dot product is 0, so any step along `across` from the middle stays equally far from
    // both.
    Engine::Vec3 across{-apart.z, 0.0f, apart.x};
    const Engine::Vec3 middle = (front + left) * 0.5f;
    // The quarter turn may point back through the tree, where another spot could be nearer, so it
    // is flipped to lead outwards.
    if (Engine::Vec3::Dot(across, middle - pine->Position()) < 0.0f) {
        across = across * -1.0f;
    }
    const Engine::Vec3 between = middle + across * 4.0f;
    // The tie has to be exact. A rounding difference would let the nearer spot win, and the order
    // of the list would go untested.
    ASSERT_EQ(Engine::Vec3::SqrDistance(between, front), Engine::Vec3::SqrDistance(between, left));
    EXPECT_EQ(pine->GetNearestPosition(between), front);

    const Engine::Bounds face =
        pine->GetNode().Find("Faces/Front")->GetComponent<Engine::Collider>()->Bounds();
    // The point can land elsewhere on each call, so one call would say little about the limits.
    for (int i = 0; i < 20; ++i) {
        pine->MoveMultiplyPoint({10, 1, 10});
        const Engine::Vec3 point = pine->MultiplyPoint()->Position();
        EXPECT_EQ(point.z, face.center.z) << "the depth stays at the face's centre";
        EXPECT_LE(std::abs(point.x - face.center.x), face.extents.x);
        EXPECT_LE(std::abs(point.y - face.center.y), face.extents.y);
    }
}

// Faces far wider than tall and far taller than wide: the circle's point must keep to each axis's own
// extent and cover it.
TEST_F(TreeScene, TheMultiplyPointSpreadsOverTheFacesOwnExtentOnEachAxis) {
    // `x` sets the two pines 20 units apart, because the first one is still in the scene when the
    // second is added.
    struct Case {
        const char* name;
        Engine::Vec3 size;
        float x;
    };
    for (const Case& c :
         {Case{"wide", {2.0f, 0.1f, 0.05f}, 0.0f}, Case{"tall", {0.1f, 2.0f, 0.05f}, 20.0f}}) {
        Obstacle* pine = AddTree("pine_tree", {c.x, 0, 20});
        auto* frontFace = pine->GetNode().Find("Faces/Front")->GetComponent<Engine::BoxCollider>();
        // The size is changed before the bounds are read, so the limits below belong to the
        // resized face.
        frontFace->SetSize(c.size);
        const Engine::Bounds face = frontFace->Bounds();
        float reachX = 0.0f;
        float reachY = 0.0f;
        for (int i = 0; i < 100; ++i) {
            pine->MoveMultiplyPoint({c.x, 1, 10});
            const Engine::Vec3 offset = pine->MultiplyPoint()->Position() - face.center;
            // The small margin absorbs float rounding from subtracting the face's centre.
            ASSERT_LE(std::abs(offset.x), face.extents.x + 1e-5f) << c.name;
            ASSERT_LE(std::abs(offset.y), face.extents.y + 1e-5f) << c.name;
            reachX = std::max(reachX, std::abs(offset.x));
            reachY = std::max(reachY, std::abs(offset.y));
        }
        // For an unscaled wide face the extents are 1.0 and 0.05, so over 100 calls x must get
        // past 0.8 and y past 0.04. A single radius for both axes would fail: 0.05 falls short in
        // x, and 1.0 overshoots in y.
        EXPECT_GT(reachX, face.extents.x * 0.8f) << c.name << ": the whole width is used";
        EXPECT_GT(reachY, face.extents.y * 0.8f) << c.name << ": the whole height is used";
    }
}

// The second call comes while the first animation is still under way. If it were ignored, the
// normalized time would have gone on past `partway` instead of dropping below it.
TEST_F(TreeScene, ScaleAnimationRestartsHitTree) {
    Obstacle* pine = AddTree("pine_tree", {0, 0, 0});
    auto* animator = pine->GetNode().GetComponent<Engine::Animator>();
    pine->PlayScaleAnimation();
    Frames(5);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, Obstacle::HitTreeHash);
    const float partway = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    EXPECT_GT(partway, 0.0f);
    pine->PlayScaleAnimation();
    Frame();
    EXPECT_LT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, partway) << "played again from 0";
}

TEST_F(TreeScene, FadesMoveAlphaAtTheirSpeedAndANewFadeCancelsTheRunningOne) {
    Obstacle* pine = AddTree("pine_tree", {0, 0, 0});
    auto* fade = pine->GetNode().GetComponent<Gameplay::Obstacles::HideObstacleAnimation>();
    auto* renderer = pine->GetNode().Find("Model")->GetComponent<Engine::Renderer>();
    EXPECT_EQ(renderer->GetMaterial()->RenderQueue(), 3001);
    EXPECT_EQ(fade->Alpha(), 1.0f);

    pine->HideWithTransparency();
    Frames(60);
    EXPECT_FLOAT_EQ(fade->Alpha(), fade->hideValue);
    pine->ResetTransparency();
    // Two frames are few enough to catch the reset midway, which the two bounds below confirm.
    Frames(2);
    const float rising = fade->Alpha();
    EXPECT_GT(rising, fade->hideValue);
    EXPECT_LT(rising, 1.0f);
    pine->HideWithTransparency(); // from where the reset got to, down again
    Frame();
    // One frame is enough to see the direction: alpha must already be falling, which it would not
    // do if the reset were still in charge.
    EXPECT_LT(fade->Alpha(), rising);
    // No frame follows, so the jump to full alpha must happen within the call and not through a
    // running fade.
    pine->ResetTransparencyInstant();
    EXPECT_EQ(fade->Alpha(), 1.0f);
}

} // namespace
} // namespace ObstacleTests
