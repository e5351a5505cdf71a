/*
 * Checks how a racer deals damage to a tree: whether the tree is in reach, how much a hit takes
 * off and where it lands. The tests drive AttackController by direct calls, without running
 * frames. A player's hit is multiplied when DamageMultiplier finds the aim inside the circle,
 * while a rival's is doubled by a roll passed to DealDamage. The controller remembers whether its
 * first hit has been dealt, so results depend on the order of DealDamage and Reset.
 */
#include "engine/physics/capsule_collider.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "game/character/attack_controller.h"
#include "game/character/damage_multiplier.h"
#include "game/character/health.h"
#include "game/character/unit.h"
#include "game/obstacles/obstacle.h"
#include "game/ui/target_circle.h"

#include "test_scene.h"

#include <gtest/gtest.h>

namespace {

using Gameplay::Character::AttackController;
using Gameplay::Character::AttackState;
using Gameplay::Character::DamageMultiplier;
using Gameplay::Character::DealDamageInfo;
using Gameplay::Character::Health;
using Gameplay::Character::Unit;
using Gameplay::Obstacles::Obstacle;

// A circle 100 units across at the origin of the screen space, and the aim marker to steer into it.
struct PerfectHitSetup {
    Ui::Components::TargetCircle* circle;
    Engine::Node* aim;
};

class AttackTest : public TestSupport::SceneTest {
protected:
    // A tree at the origin with one standing spot in front of it (z = -1) and a trunk of the given radius.
    Obstacle* AddTree(float radius, int health = 100) {
        // Components and their fields are filled in between CreateNodeForBuild and CompleteBuild,
        // so the node is finished with its collider, health and standing spot already in place.
        Engine::Node* node = GetScene().CreateNodeForBuild("Tree");
        Engine::Node* spot = GetScene().CreateNode("Spot", node);
        spot->SetLocalPosition({0, 0, -1});
        auto* trunk = node->AddComponent<Engine::CapsuleCollider>();
        trunk->SetRadius(radius);
        node->AddComponent<Health>()->max = health;
        auto* tree = node->AddComponent<Obstacle>();
        tree->collider = trunk;
        tree->positionPoints = {spot};
        GetScene().CompleteBuild(node);
        return tree;
    }
    PerfectHitSetup AddCircleAndAim() {
        Engine::Node* circleNode = GetScene().CreateNodeForBuild("TargetCircle");
        circleNode->AddComponent<Engine::RectTransform>()->SetSizeDelta({100, 100});
        auto* circle = circleNode->AddComponent<Ui::Components::TargetCircle>();
        GetScene().CompleteBuild(circleNode);
        return {circle, GetScene().CreateNode("Aim")};
    }
    // Without a multiplier the field multiplierOf keeps its previous value, while unit is replaced
    // on each call. The controller is handed no reference to the multiplier; the two merely share
    // a node.
    AttackController* AddRacer(bool withMultiplier, int damage = 3, float multiplier = 1.5f) {
        Engine::Node* node = GetScene().CreateNodeForBuild("Racer");
        if (withMultiplier) {
            const PerfectHitSetup perfect = AddCircleAndAim();
            multiplierOf = node->AddComponent<DamageMultiplier>();
            multiplierOf->multiplier = multiplier;
            multiplierOf->targetCircle = perfect.circle;
            multiplierOf->aim = perfect.aim;
        }
        auto* attack = node->AddComponent<AttackController>();
        attack->damage = damage;
        unit = node->AddComponent<Unit>();
        GetScene().CompleteBuild(node);
        return attack;
    }

    // Puts the aim inside the circle or well outside it.
    void AimInside(bool inside) {
        // The circle has radius 50: (10, 20) lies about 22.4 from its centre and (80, 0) lies 80
        // away. Needs a racer built with a multiplier, since multiplierOf is null otherwise.
        multiplierOf->aim->SetPosition(inside ? Engine::Vec3{10, 20, 0} : Engine::Vec3{80, 0, 0});
    }

    DamageMultiplier* multiplierOf = nullptr;
    Unit* unit = nullptr;
};

TEST_F(AttackTest, ReachSubtractsTheSquaredRadiusFromTheDistanceToTheNearestSpot) {
    struct Case {
        float radius;
        float distance; // from the standing spot at z = -1, straight back
        float reach;
        bool canAttack;
    };
    // The radii 0.5 and 2 tell the square from the plain radius: 1.3 - 0.5 = 0.8 would be in reach
    // but 1.3 - 0.25 = 1.05 is not, and 4.5 - 2 = 2.5 would be out of reach but 4.5 - 4 = 0.5 is
    // in.
    const Case cases[] = {
        {0.5f, 1.1f, 1.0f, true},                            // 1.1 - 0.25 = 0.85
        {0.5f, 1.3f, 1.0f, false},                           // 1.05
        {1.0f, 1.9f, 1.0f, true},                            // 0.9: the square of the radius, not the radius
        {0.0f, 1.0f, 1.0f, false},                           // strict
        {0.0f, 0.99f, 1.0f, true}, {2.0f, 4.5f, 1.0f, true}, // 0.5
    };
    AttackController* attack = AddRacer(false);
    for (const Case& c : cases) {
        Obstacle* tree = AddTree(c.radius);
        attack->distanceToAttack = c.reach;
        // The spot is at z = -1, so a distance of 1.1 puts the attacker at z = -2.1.
        const Engine::Vec3 position{0, 0, -1 - c.distance};
        EXPECT_EQ(attack->CanAttack(tree, position), c.canAttack)
            << "radius " << c.radius << " distance " << c.distance;
        tree->Deactivate();
        // The attacker now stands right on the spot, at distance 0, so nothing but the tree being
        // inactive can make the answer false.
        EXPECT_FALSE(attack->CanAttack(tree, {0, 0, -1})) << "an inactive tree is never in reach";
    }
    EXPECT_FALSE(attack->CanAttack(nullptr, {0, 0, 0}));
}

TEST_F(AttackTest, StateMovesOnlyThroughItsThreeCalls) {
    AttackController* attack = AddRacer(false);
    EXPECT_EQ(attack->State(), AttackState::Inactive);
    attack->StartAttack();
    EXPECT_EQ(attack->State(), AttackState::Active);
    attack->StartWaitForFinish();
    EXPECT_EQ(attack->State(), AttackState::WaitForFinish);
    attack->Reset();
    EXPECT_EQ(attack->State(), AttackState::WaitForFinish) << "Reset only concerns the first hit";
    attack->StopAttack();
    EXPECT_EQ(attack->State(), AttackState::Inactive);
}

TEST_F(AttackTest, PlayerHitsAreMultipliedOnlyWhenPerfect) {
    struct Case {
        bool withMultiplier;
        bool perfect;
        int damage;
        bool multiplied;
    };
    // damage 3 x 1.5 = 4.5, truncated.
    const Case cases[] = {{false, false, 3, false}, {true, false, 3, false}, {true, true, 4, true}};
    for (const Case& c : cases) {
        AttackController* attack = AddRacer(c.withMultiplier);
        // The row without a multiplier leaves the pointer null, and AimInside would dereference
        // it.
        if (multiplierOf) {
            AimInside(c.perfect);
        }
        Obstacle* tree = AddTree(0.5f);
        const Engine::Vec3 at{0, 1, -0.5f};
        // Leaving out the fourth argument takes the player's path, where the multiplier decides
        // and even the first hit can be multiplied.
        const DealDamageInfo first = attack->DealDamage(*tree, *unit, at);
        const DealDamageInfo second = attack->DealDamage(*tree, *unit, at);
        EXPECT_EQ(first.Damage, c.damage);
        EXPECT_EQ(second.Damage, c.damage);
        EXPECT_EQ(first.Multiplied, c.multiplied);
        EXPECT_TRUE(first.RefreshTargetCircle) << "the first hit always places the circle";
        EXPECT_EQ(second.RefreshTargetCircle, c.multiplied) << "later hits refresh only when perfect";
        EXPECT_EQ(tree->Health()->Value(), 100 - 2 * c.damage) << "the tree took both hits";
        EXPECT_EQ(first.TakeDamageObject.Get(), tree);
        EXPECT_EQ(first.Dealer.Get(), unit);
        EXPECT_EQ(first.HitPosition, at);

        // In the rows that are not perfect the second hit gave no refresh, so a refresh here
        // proves that Reset brought the first hit back.
        attack->Reset();
        EXPECT_TRUE(attack->DealDamage(*tree, *unit, at).RefreshTargetCircle) << "a first hit again";
        // AddRacer does not clear this, so a later row without a multiplier would otherwise steer
        // an earlier racer's aim.
        multiplierOf = nullptr;
    }
}

TEST_F(AttackTest, AHitIsPerfectOnlyWithTheAimStrictlyInsideAShownCircle) {
    AddRacer(true);
    struct Case {
        Engine::Vec3 aim;
        bool shown;
        bool perfect;
    };
    const Case cases[] = {
        {{10, 20, 0}, true, true},  {{49.9f, 0, 0}, true, true}, {{50, 0, 0}, true, false}, // on the rim
        {{0, -60, 0}, true, false}, {{0, 0, 0}, false, false},                              // hidden circle
    };
    for (const Case& c : cases) {
        multiplierOf->aim->SetPosition(c.aim);
        multiplierOf->targetCircle->GetNode().SetActive(c.shown);
        EXPECT_EQ(multiplierOf->CanMultiply(), c.perfect)
            << c.aim.x << ", " << c.aim.y << " shown " << c.shown;
    }
    multiplierOf->aim = nullptr;
    // The last row left the circle hidden; it is shown again so that the absent aim is the sole
    // reason for the refusal.
    multiplierOf->targetCircle->GetNode().SetActive(true);
    EXPECT_FALSE(multiplierOf->CanMultiply()) << "no aim marker, no perfect hit";
}

TEST_F(AttackTest, RivalCriticalsDoubleEveryHitButTheFirst) {
    AttackController* attack = AddRacer(false, 5);
    Obstacle* tree = AddTree(0.5f);
    const Engine::Vec3 at{0, 1, -0.5f};
    struct Hit {
        bool roll;
        int damage;
        bool multiplied;
    };
    // A winning roll on the first hit still deals the plain 5; after that the roll decides between
    // 5 and 10. Health goes 95, 85, 80, 70.
    const Hit hits[] = {{true, 5, false}, {true, 10, true}, {false, 5, false}, {true, 10, true}};
    int expectedHealth = 100;
    for (const Hit& hit : hits) {
        const DealDamageInfo info = attack->DealDamage(*tree, *unit, at, hit.roll);
        EXPECT_EQ(info.Damage, hit.damage);
        EXPECT_EQ(info.Multiplied, hit.multiplied);
        // With a roll passed in, even the first hit asks for no refresh, unlike the player's path.
        EXPECT_FALSE(info.RefreshTargetCircle);
        expectedHealth -= hit.damage;
    }
    EXPECT_EQ(tree->Health()->Value(), expectedHealth);
    attack->Reset();
    EXPECT_EQ(attack->DealDamage(*tree, *unit, at, true).Damage, 5) << "after Reset the next hit is a first";
}

TEST_F(AttackTest, HitPositionIsTheHitPointsWorldPosition) {
    AttackController* attack = AddRacer(false);
    attack->GetNode().SetPosition({2, 0, 3});
    EXPECT_EQ(attack->HitPosition(), (Engine::Vec3{2, 0, 3})) << "without a hit point, the racer itself";
    // The racer is not rotated, so the child's local offset adds straight on: (2, 0, 3) + (0, 1,
    // 0.8) = (2, 1, 3.8).
    Engine::Node* point = GetScene().CreateNode("HitPoint", &attack->GetNode());
    point->SetLocalPosition({0, 1, 0.8f});
    attack->hitPoint = point;
    EXPECT_TRUE(Engine::Vec3::Approximately(attack->HitPosition(), {2, 1, 3.8f}));
}

} // namespace
