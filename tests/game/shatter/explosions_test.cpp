/*
 * Checks which bodies an explosion picks and how hard and in which direction it pushes them. One
 * group of tests drives an ExplosionController with a picker over loose bodies, the other blasts
 * the pieces of a pooled shatter. The usual order is to build the bodies, run a frame, explode,
 * run another frame and then read velocities. Forces are given as equal pairs and torque as zero,
 * so the expected speeds can be worked out by hand.
 */
#include "shatter_test_support.h"

#include "engine/physics/sphere_collider.h"
#include "engine/render/particle_system.h"
#include "game/effects/area_picker.h"
#include "game/effects/explosion.h"
#include "game/effects/explosion_controller.h"
#include "game/effects/manual_explosion.h"
#include "game/effects/shatter_blast.h"
#include "game/effects/shatter_explosion.h"
#include "game/effects/shatter_manual_explosion.h"
#include "game/effects/shatter_picker.h"

#include "log_capture.h"
#include "math_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using Engine::Vec3;
using namespace Packages::Explosion;
using TestSupport::Near;

class Explosions : public ShatterTest::ShatterScene {
protected:
    // A free body with a small sphere on its node at position.
    Engine::Rigidbody* MakeBody(const char* name, Vec3 position, int layer = 0) {
        Engine::Node* node = GetScene().CreateNode(name);
        node->SetPosition(position);
        node->SetLayer(layer);
        node->AddComponent<Engine::SphereCollider>(0.1f);
        return node->AddComponent<Engine::Rigidbody>();
    }
    // Taken from the pool, so a test that takes several in turn hands each back with Push.
    Shatter* TakeShatter(Vec3 at) {
        return pool->PopOrCreate(MakeShatterTemplate(), at, Engine::Quat::Identity(), world);
    }
};

TEST_F(Explosions, FromTheVolumeCentreTwoBodiesArePushedApartFromTheirMiddle) {
    Engine::Node* node = GetScene().CreateNode("Blast");
    auto* controller = node->AddComponent<ExplosionController>();
    auto* picker = node->AddComponent<AreaPicker>();
    picker->detectRadius = 10.0f;
    // The controller gets a raw pointer, so this local has to stay alive for as long as the
    // controller may explode.
    auto explosion = std::make_shared<Explosion>();
    explosion->force = 4.0f;
    explosion->radius = 0.0f; // full strength at any distance
    controller->picker = picker;
    controller->explosion = explosion.get();
    controller->fromVolumeCenter = true;
    Engine::Rigidbody* left = MakeBody("Left", {0, 0, 0});
    Engine::Rigidbody* right = MakeBody("Right", {2, 0, 0});
    // Left starts kinematic to show that the explosion itself frees the body before pushing it.
    left->SetIsKinematic(true);
    Frame();

    // Left is 3 away from this origin and Right about 3.6, both well within the detect radius of
    // 10.
    controller->Explode({0, 0, -3}); // would push both along +z from here
    Frame();
    EXPECT_FALSE(left->IsKinematic()) << "set free";
    // The middle of x = 0 and x = 2 is 1, so Left goes along -x and Right along +x, both at the
    // full force of 4. A push from the origin passed in would have left a z component.
    EXPECT_TRUE(Near(left->Velocity(), {-4, 0, 0}, 1e-3f));
    EXPECT_TRUE(Near(right->Velocity(), {4, 0, 0}, 1e-3f));
}

TEST_F(Explosions, AnEmptyPickExplodesFromTheOriginAndStillShowsTheEffect) {
    Engine::Node* node = GetScene().CreateNode("Blast");
    auto* controller = node->AddComponent<ExplosionController>();
    auto* picker = node->AddComponent<ShatterPicker>(); // no shatter: nothing picked
    auto explosion = std::make_shared<Explosion>();
    controller->picker = picker;
    controller->explosion = explosion.get();
    // A pick of nothing has no middle to average, so this setting takes Explode through its empty
    // case, and it must still get as far as switching on the effect.
    controller->fromVolumeCenter = true;
    Engine::Node* effectNode = GetScene().CreateNode("Smoke", node);
    // Switched off first, so that finding it active afterwards can be put down to Explode.
    effectNode->SetActive(false);
    controller->effect = effectNode->AddComponent<Engine::ParticleSystem>();

    controller->Explode({5, 5, 5});
    EXPECT_TRUE(effectNode->ActiveSelf());
    controller->Reset();
    EXPECT_FALSE(effectNode->ActiveSelf());
}

TEST_F(Explosions, TheAreaPickerReturnsBodiesOnTheCollidersOwnNodesWithinItsLayers) {
    auto* picker = GetScene().CreateNode("Picker")->AddComponent<AreaPicker>();
    picker->detectRadius = 3.0f;
    // Only bit 12 is set. Racer, 1 away, is left out by its layer alone, and Far, on the right
    // layer but 8 away, by distance alone.
    picker->detectMask = 1u << 12;
    Engine::Rigidbody* shard = MakeBody("Shard", {1, 0, 0}, 12);
    shard->GetNode().AddComponent<Engine::BoxCollider>(Vec3{0.2f, 0.2f, 0.2f}); // a second collider
    MakeBody("Racer", {0, 0, 1}, 5);                                            // another layer
    MakeBody("Far", {8, 0, 0}, 12);                                             // out of reach
    Engine::Node* loose = GetScene().CreateNode("Loose", &shard->GetNode()); // collider, no body of its own
    loose->SetLayer(12);
    loose->AddComponent<Engine::SphereCollider>(0.1f);
    Frame();

    const std::vector<Engine::Rigidbody*> items = picker->GetItems({0, 0, 0});
    // The shard is listed twice, once for each collider on its node, so callers must expect
    // duplicates. Loose adds no third entry, which shows that the picker does not climb to a
    // parent's body.
    EXPECT_EQ(items, (std::vector<Engine::Rigidbody*>{shard, shard}));
}

TEST_F(Explosions, TheBlastFallsOffLinearlyToNothingAtItsRadius) {
    ShatterBlast blast{{10, 10}, {0, 0}, 5.0f, 0.0f, 0.0f};
    struct Case {
        float distance;
        float falloff;
    };
    // The falloff is 1 - distance / radius, held at zero: 4 of 5 leaves 0.2, while 9 of 5 would
    // give -0.8 and counts as 0.
    for (const Case& c :
         {Case{0.0f, 1.0f}, Case{2.5f, 0.5f}, Case{4.0f, 0.2f}, Case{5.0f, 0.0f}, Case{9.0f, 0.0f}}) {
        EXPECT_NEAR(blast.Falloff(c.distance), c.falloff, 1e-6f) << c.distance;
    }
    // With a radius of zero or less the blast has no strength, even at distance 0, where the
    // formula would divide zero by zero. This is the opposite of Explosion, where a radius of 0
    // means full strength everywhere.
    for (float radius : {0.0f, -2.0f}) {
        blast.radius = radius;
        for (float distance : {0.0f, 1.0f}) {
            EXPECT_EQ(blast.Falloff(distance), 0.0f) << radius << " " << distance;
        }
    }
}

TEST_F(Explosions, AManualExplosionTumblesThePiecesThenBlastsThemAFrameLater) {
    auto model = std::make_shared<ManualExplosion>();
    model->force = {10, 10};
    model->torque = {0, 0};
    model->radius = 5.0f;
    model->upwardsModifier = 0.0f;
    model->directionModifier = 0.0f;
    model->maxInitialRotation = 90.0f;
    auto* explosion = GetScene().CreateNode("Blaster")->AddComponent<ShatterExplosion>();
    explosion->manualExplosion = model.get();

    // Pieces at world (-1.5, 0, 0), (-0.5, 1, 0) and (0.5, 0, 0); the centre 2.5 left of the first.
    Shatter* shatter = TakeShatter({-0.5f, 0, 0});
    const Vec3 centre{-4.0f, 0, 0};
    Frame();
    // The call frees and turns the pieces at once, but the blast waits for the next frame, so the
    // two effects are checked on either side of Frame.
    explosion->Explode(shatter, centre);
    for (const auto& part : shatter->Parts()) {
        EXPECT_FALSE(part->IsKinematic());
        EXPECT_GT(Engine::Quat::Angle(part->GetNode().Rotation(), Engine::Quat::Identity()), 0.1f)
            << "tumbled";
    }
    EXPECT_EQ(shatter->Parts()[0]->Velocity(), Vec3::Zero()) << "no blast before the next frame";
    Frame();
    // 2.5 from the centre: half the force along +x; 4.5 away: a tenth; the last at 4.5 too.
    EXPECT_TRUE(Near(shatter->Parts()[0]->Velocity(), {5, 0, 0}, 1e-3f));
    EXPECT_NEAR(shatter->Parts()[2]->Velocity().Magnitude(), 1.0f, 1e-3f);

    // Handing the shatter back must undo the blast, or its next user would get pieces still
    // moving.
    shatter->Push();
    EXPECT_TRUE(AllKinematicAtRest(*shatter));
}

TEST_F(Explosions, APieceAtOrBeyondTheRadiusGetsNoImpulseAndANonPositiveRadiusNone) {
    struct Case {
        float radius;
        float distance;
    };
    // The first case sits exactly on the edge, where 1 - 5 / 5 is 0; the second lies past it, and
    // the last two have a radius that cannot be divided by sensibly.
    for (const Case& c : {Case{5.0f, 5.0f}, Case{5.0f, 7.0f}, Case{0.0f, 1.0f}, Case{-3.0f, 1.0f}}) {
        auto* model = GetScene().CreateNode("Model")->AddComponent<ShatterManualExplosion>();
        model->force = {10, 10};
        model->torque = {0, 0};
        model->radius = c.radius;
        Shatter* shatter = TakeShatter({0, 0, 0});
        Frame();
        // The first piece sits at (-1, 0, 0).
        model->Explode2(shatter, {-1.0f - c.distance, 0, 0});
        Frame();
        // Dividing by a zero radius could give NaN, which would spread through the physics, so the
        // other pieces are checked as well as the first.
        for (const auto& part : shatter->Parts()) {
            const Vec3 velocity = part->Velocity();
            EXPECT_FALSE(std::isnan(velocity.x) || std::isnan(velocity.y) || std::isnan(velocity.z));
        }
        EXPECT_EQ(shatter->Parts()[0]->Velocity(), Vec3::Zero()) << c.radius << " " << c.distance;
        // Getting no impulse does not keep a piece fixed: it is still set free.
        EXPECT_FALSE(shatter->Parts()[0]->IsKinematic());
        shatter->Push();
    }
}

TEST_F(Explosions, TheShattersOwnOffsetBendsEveryPiecesDirection) {
    auto* model = GetScene().CreateNode("Model")->AddComponent<ShatterManualExplosion>();
    model->force = {6, 6};
    model->torque = {0, 0};
    // Wide enough that pieces about 10 away keep roughly 0.9 of the force. With no velocity the
    // strict comparison below would fail as 0 > 0.
    model->radius = 100.0f;
    model->upwardsModifier = 0.0f;
    model->directionModifier = 1000.0f; // the shatter's direction from the centre dominates
    Shatter* shatter = TakeShatter({0, 0, 10});
    Frame();
    model->Explode(shatter, {0, 0, 0});
    Frame();
    for (const auto& part : shatter->Parts()) {
        const Vec3 velocity = part->Velocity();
        EXPECT_GT(velocity.z, 0.99f * velocity.Magnitude()) << "along the shatter's own offset, +z";
    }
}

} // namespace
