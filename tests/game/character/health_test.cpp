/*
 * Checks how a health value answers damage, refills and changes of its maximum, both in its
 * numbers and in the events it raises. The fixture builds a node with a configured health, and a
 * log subscribes to that health and turns its events into text lines in the order they arrive.
 * Tests then call the health directly and compare the lines and the values; no frames are run. The
 * log has to be attached before the first call whose events count.
 */
#include "engine/scene/scene.h"
#include "game/character/health.h"

#include "test_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Gameplay::Character::Health;

// Every event of a health, in order: "changed <percent> <smooth>" or "ended".
struct HealthLog {
    // The handlers capture this and are not removed here, so the log must stay at its address for
    // as long as the health can raise events.
    explicit HealthLog(Health& health) {
        health.Changed.Add(this, [this](float percent, bool smooth) {
            // to_string writes six decimals, so the first four characters keep two of them:
            // 0.600000 becomes 0.60.
            lines.push_back("changed " + std::to_string(percent).substr(0, 4) +
                            (smooth ? " smooth" : " jump"));
        });
        health.Ended.Add(this, [this] { lines.push_back("ended"); });
    }
    std::vector<std::string> lines;
};

class HealthTest : public TestSupport::SceneTest {
protected:
    Health* MakeHealth(int max, bool immortal = false) {
        Engine::Node* node = GetScene().CreateNodeForBuild("Tree");
        auto* health = node->AddComponent<Health>();
        // The maximum and the immortal flag are set between creating the node and completing the
        // build, so the health starts with them and is full at the chosen maximum.
        health->max = max;
        health->SetImmortal(immortal);
        GetScene().CompleteBuild(node);
        return health;
    }
};

struct HitCase {
    // Becomes the last part of the test's name, so GoogleTest needs it to be unique and free of
    // spaces and punctuation.
    const char* name;
    int max;
    bool immortal;
    std::vector<int> hits;
    std::vector<std::string> events;
    int value;
    int previous;
};

class HealthHits : public HealthTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HealthHits, RaiseChangeOrEndAndKeepTheValues) {
    const HitCase& c = GetParam();
    Health* health = MakeHealth(c.max, c.immortal);
    HealthLog log(*health);
    for (int hit : c.hits) {
        health->TakeDamage(hit);
    }
    EXPECT_EQ(log.lines, c.events);
    EXPECT_EQ(health->Value(), c.value);
    EXPECT_EQ(health->PreviousValue(), c.previous);
}

// In the first case 10 drops to 6, 2 and then -2: the value is not stopped at 0, and the last hit
// raises the end instead of a change. In the immortal case 2 - 5 would be -3, but the value is
// held at 1, which is 0.25 of 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, HealthHits,
    ::testing::Values(
        HitCase{"ThreeHitsOfFourOnTen",
                10,
                false,
                {4, 4, 4},
                {"changed 0.60 smooth", "changed 0.20 smooth", "ended"},
                -2,
                2},
        HitCase{"EveryHitBelowZeroEndsAgain", 6, false, {6, 1}, {"ended", "ended"}, -1, 0},
        HitCase{"ImmortalStopsAtOne", 4, true, {2, 5}, {"changed 0.50 smooth", "changed 0.25 smooth"}, 1, 2},
        HitCase{"ZeroDamageStillChanges", 5, false, {0}, {"changed 1.00 smooth"}, 5, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HealthTest, StartsFullAndTextDirectionFlipsOnEveryHit) {
    Health* health = MakeHealth(10);
    EXPECT_TRUE(health->IsFull());
    EXPECT_EQ(health->PreviousValue(), 10);
    EXPECT_EQ(health->TextDirection(), 1);
    health->TakeDamage(1);
    EXPECT_EQ(health->TextDirection(), -1);
    health->TakeDamage(1);
    EXPECT_EQ(health->TextDirection(), 1);
}

TEST_F(HealthTest, ResetAddAndSetRefillWithoutTouchingPreviousValue) {
    Health* health = MakeHealth(10);
    HealthLog log(*health);
    health->TakeDamage(12);
    health->Reset();
    EXPECT_TRUE(health->IsFull());
    EXPECT_EQ(health->PreviousValue(), 10);

    health->TakeDamage(3); // previous 10, value 7
    health->Add(20);
    EXPECT_EQ(health->Value(), 10) << "Add stops at the maximum";
    // A negative amount takes the value down to 0 but raises a change, whereas damage that reaches
    // 0 raises the end.
    health->Add(-30);
    EXPECT_EQ(health->Value(), 0) << "and at 0, without ending";
    // With true the number becomes the maximum as well as the value. With false, below, only the
    // value changes, so 2 of 4 gives 0.5.
    health->Set(4, true);
    EXPECT_EQ(health->Max(), 4);
    EXPECT_TRUE(health->IsFull());
    health->Set(2, false);
    EXPECT_FLOAT_EQ(health->Percent(), 0.5f);
    EXPECT_EQ(health->PreviousValue(), 10);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"ended", "changed 1.00 jump", "changed 0.70 smooth",
                                                   "changed 1.00 smooth", "changed 0.00 smooth",
                                                   "changed 1.00 jump", "changed 0.50 jump"}));
}

TEST_F(HealthTest, AMaximumOfZeroGivesAPercentOfZero) {
    Health* health = MakeHealth(10);
    HealthLog log(*health);
    // Value and maximum are both 0 here, and 0 / 0 would give NaN, which the exact comparison
    // below would reject. The change is still raised once.
    health->Set(0, true);
    EXPECT_EQ(health->Percent(), 0.0f);
    EXPECT_EQ(log.lines, std::vector<std::string>{"changed 0.00 jump"});
}

} // namespace
