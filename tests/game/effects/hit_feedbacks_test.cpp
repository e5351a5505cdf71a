/*
 * Sends hits to a tree and checks what the feedback prefab shows for them: a particle burst, a
 * floating text and the tree's hit animation. One damage record travels two ways, through the
 * tree's own damage call and through the racers' channel, and separate listeners on the prefab
 * answer each. Bursts and texts are pooled copies placed under two container nodes, so the tests
 * count active copies there and resting copies in the pool. Frames are stepped by hand, which
 * decides when animations advance and when finished copies go back.
 */
#include "feedback_scene.h"

#include "engine/animation/animator.h"
#include "engine/core/heap_allocations.h"
#include "game/character/deal_damage_info.h"
#include "game/effects/animated_text_feedback.h"
#include "game/effects/effect_feedback.h"
#include "game/effects/obstacle_take_damage_feedbacks.h"
#include "game/effects/unit_feedbacks.h"
#include "game/ui/snap_ui_to_world_position.h"
#include "math_print.h"

#include <gtest/gtest.h>

#include <string>

namespace EffectsTest {
namespace {

using Gameplay::Character::DealDamageInfo;
using Gameplay::Obstacles::Obstacle;
using Gameplay::Obstacles::ObstacleAffiliation;

class HitFeedbacks : public FeedbackScene {
protected:
    HitFeedbacks() {
        feedbacks = Instantiate("prefabs/feedbacks.json");
        tree = Instantiate("prefabs/trees/pine_tree.json", {2, 0, 10})->GetComponent<Obstacle>();
        effects = feedbacks->Find("Effects");
        canvas = feedbacks->Find("TextCanvas");
    }

    // What a racer's impact does: the tree takes the hit (announcing it on the tree channel), then the
    // racer announces it on the racers' channel.
    void Hit(bool multiplied) {
        // Both announcements carry this same record, so the listeners on the two channels agree on
        // the position and on the multiplied flag.
        const DealDamageInfo info(tree, {}, hitPosition, 1, multiplied, false);
        tree->TakeDamage(info);
        unitChannel->CallDamageDealt(info);
    }
    // The designer's prewarm of the feedback showing a template (the shipped values are above one).
    size_t PrewarmOf(std::string_view templateName) const {
        if (templateName == "MultiplierText") {
            return static_cast<size_t>(feedbacks->Find("MultiplierText")
                                           ->GetComponent<Gameplay::Feedbacks::AnimatedTextFeedback>()
                                           ->prewarm);
        }
        // Any name other than the text and ChopHit ends at the CritHit node, so a further template
        // needs its own branch here.
        const char* user = templateName == "ChopHit" ? "NormalHit" : "CritHit";
        return static_cast<size_t>(
            feedbacks->Find(user)->GetComponent<Gameplay::Feedbacks::EffectFeedback>()->prewarm);
    }
    int32_t TreeState() const {
        // Reads layer 0 of an animator on the tree's own node; the hash is compared with
        // Obstacle::HitTreeHash.
        return tree->GetNode().GetComponent<Engine::Animator>()->GetCurrentAnimatorStateInfo(0).shortNameHash;
    }

    Engine::Node* feedbacks;
    Obstacle* tree;
    Engine::Node* effects;
    Engine::Node* canvas;
    // Lies (0.1, 1.2, -0.4) away from the tree's origin at (2, 0, 10), so a burst placed at the
    // tree instead of at the hit would fail the position check.
    const Engine::Vec3 hitPosition{2.1f, 1.2f, 9.6f};
};

// One row of the table: the side the tree is on, the kind of hit, and the burst and text expected
// from them.
struct HitCase {
    ObstacleAffiliation lane;
    bool multiplied;
    const char* burst;
    bool showsText;
};

TEST_F(HitFeedbacks, EachHitBurstsItsEffectAtTheHitAndOnlyMultipliedPlayerHitsShowTheText) {
    ASSERT_NE(feedbacks, nullptr);
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(tree->MultiplyPoint(), nullptr);
    // The multiplied flag alone picks the burst, while the text needs both the flag and the
    // player's side. The four rows cover every pairing of the two.
    const HitCase cases[] = {
        {ObstacleAffiliation::Player, true, "CritChopHit", true},
        {ObstacleAffiliation::Player, false, "ChopHit", false},
        {ObstacleAffiliation::Enemy, true, "CritChopHit", false},
        {ObstacleAffiliation::Enemy, false, "ChopHit", false},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(std::string(c.burst) + (c.lane == ObstacleAffiliation::Player ? " player" : " rival"));
        // One tree serves all rows, so its side has to be set before the hit is announced.
        tree->belongsTo = c.lane;
        Hit(c.multiplied);
        // No frame runs between the hit and this look, so the burst has to appear within the call
        // itself.
        const auto bursts = ActiveCopies(effects, c.burst);
        ASSERT_EQ(bursts.size(), 1u);
        EXPECT_EQ(bursts[0]->Position(), hitPosition);
        EXPECT_EQ(bursts[0]->Rotation(), Engine::Quat::Identity());
        EXPECT_EQ(ActiveCopies(effects, c.multiplied ? "ChopHit" : "CritChopHit").size(), 0u);

        const auto texts = ActiveCopies(canvas, "MultiplierText");
        ASSERT_EQ(texts.size(), c.showsText ? 1u : 0u);
        if (c.showsText) {
            auto* snap = texts[0]->GetComponent<Ui::Components::SnapUiToWorldPosition>();
            ASSERT_NE(snap, nullptr);
            // The text is pinned 0.6 above the tree's multiply point, not to the place of the hit.
            EXPECT_EQ(snap->snapPosition, tree->MultiplyPoint()->Position() + Engine::Vec3(0, 0.6f, 0));
        }
        // The animator needs a frame to move into the hit state before it can be read.
        Frame();
        EXPECT_EQ(TreeState(), Obstacle::HitTreeHash);

        // Everything shown is back in the pool by itself once its time is up.
        Frames(60);
        EXPECT_TRUE(ActiveCopies(effects, c.burst).empty());
        EXPECT_TRUE(ActiveCopies(canvas, "MultiplierText").empty());
        // An extra copy made during a hit would also come to rest in the pool and push this count
        // above the prewarm.
        EXPECT_EQ(pool->RestingCount(c.burst), PrewarmOf(c.burst))
            << "the copies made ready at the start, the first hit's included; hits made no others";
    }
    EXPECT_EQ(pool->RestingCount("MultiplierText"), PrewarmOf("MultiplierText"));
}

TEST_F(HitFeedbacks, AsManyBurstsAtOnceAsPrewarmedCopyNothingAndAllocateNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under the address sanitizer every routine frame comes from the heap";
#endif
    tree->belongsTo = ObstacleAffiliation::Player;
    Frame();    // the feedbacks start: the copies are made ready
    Hit(false); // one hit's own first-time work (the tree's animator, the routines) out of the count
    Frames(60);

    // Counted: the hits and the frames that take the bursts back, not the test's own look in between.
    const size_t bursts = PrewarmOf("ChopHit");
    uint64_t mark = Engine::HeapAllocations();
    // With no frame between the hits no burst can finish, so the whole prewarmed stock is out at
    // the same moment.
    for (size_t i = 0; i < bursts; ++i) {
        Hit(false);
    }
    uint64_t allocations = Engine::HeapAllocations() - mark;
    EXPECT_EQ(ActiveCopies(effects, "ChopHit").size(), bursts);
    // The mark is taken afresh because ActiveCopies builds a list, and that would otherwise count
    // against the hits.
    mark = Engine::HeapAllocations();
    Frames(60);
    allocations += Engine::HeapAllocations() - mark;
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(pool->RestingCount("ChopHit"), bursts) << "all back, none made";
}

TEST_F(HitFeedbacks, SwitchedOffTheListenersIgnoreHitsAndHearAgainWhenSwitchedOn) {
    auto* units = feedbacks->GetComponent<Gameplay::Feedbacks::UnitFeedbacks>();
    auto* trees = feedbacks->GetComponent<Gameplay::Feedbacks::ObstacleTakeDamageFeedbacks>();
    units->SetEnabled(false);
    trees->SetEnabled(false);
    Hit(true);
    Frame();
    EXPECT_TRUE(ActiveCopies(effects, "CritChopHit").empty());
    EXPECT_TRUE(ActiveCopies(canvas, "MultiplierText").empty());
    // TakeDamage ran on the tree all the same, so the hit state comes from the listener and not
    // from the tree itself.
    EXPECT_NE(TreeState(), Obstacle::HitTreeHash);

    units->SetEnabled(true);
    trees->SetEnabled(true);
    Hit(true);
    Frame();
    // Exactly one copy: the hit made while switched off was dropped, not kept for later.
    EXPECT_EQ(ActiveCopies(effects, "CritChopHit").size(), 1u);
    EXPECT_EQ(ActiveCopies(canvas, "MultiplierText").size(), 1u);
    EXPECT_EQ(TreeState(), Obstacle::HitTreeHash);
}

TEST_F(HitFeedbacks, AHitOnATreeAlreadyGoneShowsOnlyTheBurst) {
    // The record is filled while the tree still exists. Afterwards both channels are called
    // directly, since there is no tree left to take the damage.
    const DealDamageInfo info(tree, {}, hitPosition, 1, true, false);
    GetScene().Destroy(&tree->GetNode());
    Frame();
    obstacleChannel->CallTakeDamage(info);
    unitChannel->CallDamageDealt(info);
    // The burst needs just the position stored in the record, whereas the text needs the tree's
    // multiply point.
    EXPECT_EQ(ActiveCopies(effects, "CritChopHit").size(), 1u);
    EXPECT_TRUE(ActiveCopies(canvas, "MultiplierText").empty());
}

} // namespace
} // namespace EffectsTest
