// The shipped race scene wires the player's multiplier to the race canvas's circle and aim marker, and the
// canvas's placer to the trees' channel.

#include "engine/scene/node.h"
#include "game/character/damage_multiplier.h"
#include "game/character/player.h"
#include "game/character/target_circle_placer.h"
#include "game/obstacles/obstacle_event_channel.h"
#include "game/ui/target_circle.h"
#include "log_capture.h"
#include "shipped_content.h"
#include "test_scene.h"

#include <gtest/gtest.h>

namespace PerfectTests {
namespace {

class RaceScenePerfect : public TestSupport::SceneTest {
protected:
    TestSupport::ShippedContent content;
};

TEST_F(RaceScenePerfect, ThePlayersMultiplierTestsTheCanvasCircleAndMarker) {
    TestSupport::LogCapture log;
    // On failure the message shows the first captured error; the empty check comes first because
    // indexing an empty list would be undefined.
    ASSERT_TRUE(content.assets.LoadScene("scenes/race.json", GetScene()))
        << (log.Errors().empty() ? "" : log.Errors()[0]);
    auto* player = GetScene().FindComponent<Gameplay::Character::Player>();
    auto* circle = GetScene().FindComponent<Ui::Components::TargetCircle>(true);
    auto* placer = GetScene().FindComponent<Gameplay::Character::TargetCirclePlacer>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(circle, nullptr);
    ASSERT_NE(placer, nullptr);
    // Looked up on the player's own node, so the multiplier has to sit beside the Player
    // component; one placed on a child node would not satisfy this.
    auto* multiplier = player->GetNode().GetComponent<Gameplay::Character::DamageMultiplier>();
    ASSERT_NE(multiplier, nullptr);
    EXPECT_GT(multiplier->Multiplier(), 1.0f);
    // Compares addresses, so a circle that merely looks the same elsewhere in the scene would
    // fail.
    EXPECT_EQ(multiplier->targetCircle.Get(), circle);
    ASSERT_NE(player->Aim(), nullptr);
    EXPECT_EQ(multiplier->aim.Get(), &player->Aim()->GetNode()) << "the marker whose colour shows the target";
    EXPECT_EQ(placer->targetCircle.Get(), circle);
    // This also compares addresses. It holds because loading a path again yields the instance the
    // scene already refers to, which lets the placer and the trees meet on one channel.
    EXPECT_EQ(placer->obstacleEventChannel.Get(),
              content.assets.Load<Gameplay::Obstacles::ObstacleEventChannel>(
                  "channels/obstacle_event_channel.json"));
}

} // namespace
} // namespace PerfectTests
