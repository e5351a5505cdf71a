#include "game/character/attack_controller.h"
#include "game/character/health.h"
#include "game/character/move_controller.h"
#include "game/character/player_animation_controller.h"
#include "game/character/target_finder.h"
#include "game/character/unit_event_channel.h"
#include "math_print.h"
#include "player_level.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace PlayerTests {
namespace {

using Gameplay::Character::DealDamageInfo;
using Gameplay::Obstacles::Obstacle;

// What one race of the player leaves behind: its position after every frame, the frames of the model's
// impacts and of the hits announced on the racers' channel, and the trees those hits landed on.
struct RaceTrace {
    std::vector<Engine::Vec3> positions;
    std::vector<int> impactFrames;
    std::vector<int> hitFrames;
    std::vector<std::string> hitTrees;
    int finishFrame = -1;
};

class PlayerRun : public PlayerLevel {
protected:
    // A finger pressed on the middle of the screen, a short drag right and back to aim, then held.
    RaceTrace Race(int frames) {
        RaceTrace trace;
        int frame = 0;
        Gameplay::Character::PlayerAnimationController* animation = player->Animation();
        animation->OnAttack.Add(this, [&] { trace.impactFrames.push_back(frame); });
        player->EventChannel()->DamageDealt.Add(this, [&](const DealDamageInfo& info) {
            trace.hitFrames.push_back(frame);
            trace.hitTrees.push_back(info.TakeDamageObject->GetNode().Name());
        });
        StartRace();
        finger.Press(Centre())
            .DragTo(Centre() + Engine::Vec2{60, 0}, 6)
            .DragTo(Centre(), 6)
            .Hold(frames)
            .Lift();
        for (frame = 0; frame < frames; ++frame) {
            Frame();
            trace.positions.push_back(player->Position());
            if (trace.finishFrame < 0 && player->Position().z >= kFinishZ) {
                trace.finishFrame = frame;
            }
        }
        animation->OnAttack.Remove(this);
        player->EventChannel()->DamageDealt.Remove(this);
        return trace;
    }

    int HitsToFell(const char* tree) {
        const int damage = player->AttackController()->damage;
        return (Tree(tree)->Health()->Max() + damage - 1) / damage;
    }
};

TEST_F(PlayerRun, AHeldFingerFellsTheLaneTreesAtTheImpactsAndReachesTheFinish) {
    Build();
    const RaceTrace trace = Race(900);

    ASSERT_GE(trace.finishFrame, 0) << "the player never reached z " << kFinishZ;
    for (const Engine::Vec3& position : trace.positions) {
        EXPECT_LT(std::abs(position.x), 0.5f) << "the player left its lane";
    }

    // Damage lands only at the model's impacts, one hit per impact.
    EXPECT_EQ(trace.hitFrames, trace.impactFrames);
    std::vector<std::string> expectedTrees(HitsToFell("Pine"), "Pine");
    expectedTrees.insert(expectedTrees.end(), HitsToFell("Birch"), "Birch");
    EXPECT_EQ(trace.hitTrees, expectedTrees) << "the pine first, then the birch, nothing else";

    for (const char* felled : {"Pine", "Birch"}) {
        EXPECT_LE(Tree(felled)->Health()->Value(), 0) << felled;
        EXPECT_FALSE(Tree(felled)->GetNode().Find("Trunk")->ActiveSelf()) << felled << " is hidden";
    }
    // The pine's fall cleared the player's birch beside its standing spot, without a blow.
    EXPECT_FALSE(Tree("Beside")->IsActive());
    EXPECT_TRUE(Tree("Beside")->Health()->IsFull());
    for (const char* rivals : {"LeftPine", "LeftBirch", "RightPine", "RightBirch"}) {
        EXPECT_TRUE(Tree(rivals)->Health()->IsFull()) << rivals;
        EXPECT_TRUE(Tree(rivals)->IsActive()) << rivals;
    }

    // The racer stopped to chop each tree, then ran on.
    const auto stoppedFrames = [&](float fromZ, float toZ) {
        int count = 0;
        for (size_t i = 1; i < trace.positions.size(); ++i) {
            const float z = trace.positions[i].z;
            if (z > fromZ && z < toZ && z == trace.positions[i - 1].z) {
                ++count;
            }
        }
        return count;
    };
    EXPECT_GT(stoppedFrames(3.0f, 7.0f), 100) << "stopped in front of the pine";
    EXPECT_GT(stoppedFrames(12.0f, 16.0f), 50) << "stopped in front of the birch";
}

TEST_F(PlayerRun, TheSameSeedAndFingerGiveTheSameRaceFrameByFrame) {
    Build();
    const RaceTrace first = Race(700);
    Rebuild();
    const RaceTrace second = Race(700);
    ASSERT_EQ(first.positions.size(), second.positions.size());
    EXPECT_EQ(first.positions, second.positions);
    EXPECT_EQ(first.hitFrames, second.hitFrames);
    EXPECT_GE(first.finishFrame, 0);
}

} // namespace
} // namespace PlayerTests
