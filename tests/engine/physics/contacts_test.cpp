/*
 * Checks which nodes hear of trigger and collision contacts, in what order and how often.
 * Recorders placed on nodes append strings of the form "receiver:event:other" to one shared log,
 * and the tests mostly compare the whole log, so an extra, missing or swapped report fails them. A
 * recorder has to be in place before the frame whose reports it should catch. Moves and layer
 * changes are made between frames and reported by the next step, whereas disabling or deactivating
 * a collider reports its exits immediately.
 */
#include "log_capture.h"
#include "physics_fixture.h"

namespace {

using Engine::Node;
using Engine::Physics;
using Engine::Vec3;
using PhysicsTests::ContactRecorder;
using Strings = std::vector<std::string>;

class Contacts : public PhysicsTests::PhysicsTest {};

// The ways something gets into a static trigger without the simulation moving it.
enum class Mover { KinematicNodeWrite, KinematicMovePosition, StaticNodeWrite };

struct MoverCase {
    const char* name;
    Mover mover;
};

void PrintTo(const MoverCase& param, std::ostream* out) {
    *out << param.name;
}

class EnteringAStaticTrigger : public Contacts, public ::testing::WithParamInterface<MoverCase> {};

TEST_P(EnteringAStaticTrigger, RaisesEnterOnceAndExitOnLeaving) {
    Engine::BoxCollider* zone = MakeBox("zone", {0, 0, 0}, {2, 2, 2}, true);
    Record(&zone->GetNode());
    Node* runner = MakeNode("runner", {-5, 0, 0});
    runner->AddComponent<Engine::SphereCollider>(0.5f);
    Engine::Rigidbody* body = nullptr;
    // The static case leaves body null, which is fine because moveTo uses it for
    // KinematicMovePosition alone. The other two cases make the body kinematic so that gravity
    // cannot move the runner.
    if (GetParam().mover != Mover::StaticNodeWrite) {
        body = runner->AddComponent<Engine::Rigidbody>();
        body->SetIsKinematic(true);
    }
    ContactRecorder* runnerRecorder = Record(runner);
    Frames(3);
    ASSERT_TRUE(log.empty());

    auto moveTo = [&](const Vec3& position) {
        if (GetParam().mover == Mover::KinematicMovePosition) {
            body->MovePosition(position);
        } else {
            runner->SetPosition(position);
        }
    };
    moveTo({0, 0, 0});
    Frame();
    // The zone hears first because it was created first and so has the lower collider id.
    EXPECT_EQ(log, (Strings{"zone:enter:runner", "runner:enter:zone"}));
    PhysicsTests::ExpectNear(runner->Position(), {0, 0, 0});
    Frames(5);
    moveTo({0.2f, 0, 0}); // moving about inside is no new entry
    Frames(5);
    EXPECT_EQ(log.size(), 2u);

    moveTo({5, 0, 0});
    Frame();
    EXPECT_EQ(log,
              (Strings{"zone:enter:runner", "runner:enter:zone", "zone:exit:runner", "runner:exit:zone"}));
    EXPECT_FALSE(runnerRecorder->outsideStep);
}

INSTANTIATE_TEST_SUITE_P(Movers, EnteringAStaticTrigger,
                         ::testing::Values(MoverCase{"KinematicNodeWrite", Mover::KinematicNodeWrite},
                                           MoverCase{"KinematicMovePosition", Mover::KinematicMovePosition},
                                           MoverCase{"StaticNodeWrite", Mover::StaticNodeWrite}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pairs are sorted by collider id, and within a pair the lower id hears first. That gives early
// with zone, then zone with late, which is why the zone comes second in one pair and first in the
// other.
TEST_F(Contacts, BodiesEnteringInOneStepAreReportedInColliderIdOrder) {
    // Ids follow creation: early (lowest), then the zone, then late. Moving late first changes nothing.
    Engine::Rigidbody* early = MakeBody("early", {-5, 0, 0}, 0.5f, true);
    Engine::BoxCollider* zone = MakeBox("zone", {0, 0, 0}, {4, 4, 4}, true);
    Engine::Rigidbody* late = MakeBody("late", {5, 0, 0}, 0.5f, true);
    Record(&zone->GetNode());
    Record(&early->GetNode());
    Record(&late->GetNode());
    Frame();
    late->GetNode().SetPosition({1, 0, 0});
    // The bodies end 2 apart with radius 0.5, so they make no contact with each other that would
    // add to the log.
    early->GetNode().SetPosition({-1, 0, 0});
    Frame();
    EXPECT_EQ(log, (Strings{"early:enter:zone", "zone:enter:early", "zone:enter:late", "late:enter:zone"}));
}

TEST_F(Contacts, OnlyComponentsWhoseHookMaskHasTheBitHearOfContacts) {
    Engine::BoxCollider* zone = MakeBox("zone", {0, 0, 0}, {2, 2, 2}, true);
    // Attached with a mask that leaves out the enter hook it overrides.
    zone->GetNode().AttachComponent(std::make_unique<ContactRecorder>(&log), Engine::HookTriggerExit);
    Engine::Rigidbody* body = MakeBody("runner", {0, 0, 0}, 0.5f, true);
    Frame();
    // The contact has begun although nobody was told, which is why leaving still produces an exit
    // below.
    EXPECT_TRUE(log.empty());
    body->GetNode().SetPosition({5, 0, 0});
    Frame();
    EXPECT_EQ(log, (Strings{"zone:exit:runner"}));
}

// The ground spans y from -1.5 to -0.5, inside the zone's -2 to 2, so the two overlap from the
// start. Neither has a body or is ever moved, unlike the bodiless runner of StaticNodeWrite, whose
// node write does raise an enter.
TEST_F(Contacts, StaticCollidersNeverMovedByCodeDoNotReportEachOther) {
    Engine::BoxCollider* zone = MakeBox("zone", {0, 0, 0}, {4, 4, 4}, true);
    Engine::BoxCollider* ground = MakeBox("ground", {0, -1, 0}, {10, 1, 10});
    Record(&zone->GetNode());
    Record(&ground->GetNode());
    Frames(5);
    EXPECT_TRUE(log.empty());
}

TEST_F(Contacts, ReportsReachTheBodyNodeOfAChildCollider) {
    Engine::BoxCollider* zone = MakeBox("zone", {0, 0, 0}, {2, 2, 2}, true);
    Node* root = MakeNode("racer", {-5, 0, 0});
    auto* body = root->AddComponent<Engine::Rigidbody>();
    body->SetIsKinematic(true);
    Node* part = GetScene().CreateNode("part", root);
    auto* collider = part->AddComponent<Engine::CapsuleCollider>(0.3f, 1.8f);
    Record(root);
    Record(part);
    Record(&zone->GetNode());
    EXPECT_EQ(collider->AttachedRigidbody(), body);
    EXPECT_EQ(zone->AttachedRigidbody(), nullptr);
    Frame();
    root->SetPosition({0, 0, 0});
    Frame();
    // The zone is told of the node that holds the collider, not of the body's node. On the other
    // side the collider's node hears first, then the node of its body.
    EXPECT_EQ(log, (Strings{"zone:enter:part", "part:enter:zone", "racer:enter:zone"}));
}

TEST_F(Contacts, DisablingOrDestroyingAColliderReportsTheExitAtOnce) {
    Engine::BoxCollider* zone = MakeBox("zone", {0, 0, 0}, {2, 2, 2}, true);
    Engine::Rigidbody* body = MakeBody("runner", {0, 0, 0}, 0.5f, true);
    Record(&zone->GetNode());
    Record(&body->GetNode());
    Frame();
    ASSERT_EQ(log.size(), 2u);
    log.clear();

    auto* collider = body->GetNode().GetComponent<Engine::SphereCollider>();
    collider->SetEnabled(false);
    // Checked before any frame runs; the two frames after it show that the step does not report
    // the same exit again.
    EXPECT_EQ(log, (Strings{"zone:exit:runner", "runner:exit:zone"}));
    Frames(2);
    EXPECT_EQ(log.size(), 2u);
    collider->SetEnabled(true);
    Frame();
    // Enabling adds nothing by itself: the two enters come with the next step and join the two
    // exits still in the log.
    EXPECT_EQ(log.size(), 4u);

    log.clear();
    body->GetNode().SetActive(false); // its own node is inactive: only the zone hears of it
    EXPECT_EQ(log, (Strings{"zone:exit:runner"}));
    body->GetNode().SetActive(true);
    Frame();
    log.clear();
    // Only the collider component is destroyed, so the zone's node and its recorder remain to hear
    // the exit.
    GetScene().Destroy(zone);
    Frame(); // destruction happens at the end of this frame
    EXPECT_EQ(log, (Strings{"zone:exit:runner", "runner:exit:zone"}));
}

TEST_F(Contacts, TheLayerMatrixKeepsLayersApart) {
    Engine::BoxCollider* zone = MakeBox("zone", {0, 0, 0}, {2, 2, 2}, true);
    zone->GetNode().SetLayer(9);
    Engine::Rigidbody* body = MakeBody("runner", {-5, 0, 0}, 0.5f, true);
    body->GetNode().SetLayer(8);
    Record(&zone->GetNode());
    World().IgnoreLayerCollision(8, 9);
    Frame();
    body->GetNode().SetPosition({0, 0, 0});
    Frames(3);
    EXPECT_TRUE(log.empty());

    // The layers are passed in the opposite order to the call above, which relies on the matrix
    // being symmetric. The runner already stands in the zone, so the contact must begin without a
    // further move.
    World().SetLayerCollision(9, 8, true);
    Frame();
    EXPECT_EQ(log, (Strings{"zone:enter:runner"}));
    body->GetNode().SetLayer(2); // leaving for a layer the matrix also allows keeps the contact
    Frames(2);
    EXPECT_EQ(log.size(), 1u);
}

// Queries between steps bring moves into the world but leave layers to the step; neither may be lost
// after steps and queries in which nothing changed.
TEST_F(Contacts, MovesAndLayerChangesAfterQuietStepsAndQueriesReachTheNextStep) {
    Engine::BoxCollider* zone = MakeBox("zone", {0, 0, 0}, {2, 2, 2}, true);
    zone->GetNode().SetLayer(9);
    Engine::Rigidbody* body = MakeBody("runner", {-5, 0, 0}, 0.5f, true);
    Node& runner = body->GetNode();
    runner.SetLayer(8);
    Record(&zone->GetNode());
    World().IgnoreLayerCollision(8, 9);
    // The ray starts above the zone and points up, so it hits nothing; it is cast for the syncing
    // that a query does, not for its result.
    const auto quietStepsAndQueries = [&] {
        for (int i = 0; i < 3; ++i) {
            Frame();
            Physics::Raycast({0, 5, 0}, {0, 1, 0});
        }
    };
    quietStepsAndQueries();
    runner.SetPosition({0, 0, 0});
    // The query's own mask picks layer 8. The layer matrix governs contacts between colliders and
    // does not hide the runner from queries.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f, {1u << 8}).size(), 1u) << "the query sees the move";
    quietStepsAndQueries();
    EXPECT_TRUE(log.empty()) << "the matrix keeps layers 8 and 9 apart";

    // The query between the layer change and the step must not use up the change, or the step
    // would miss that the pair may now touch.
    runner.SetLayer(2);
    Physics::Raycast({0, 5, 0}, {0, 1, 0});
    Frame();
    EXPECT_EQ(log, (Strings{"zone:enter:runner"}));

    quietStepsAndQueries();
    // Here the query brings the move into the world first, and the step must still notice it and
    // end the contact.
    runner.SetPosition({5, 0, 0});
    Physics::Raycast({0, 5, 0}, {0, 1, 0});
    Frame();
    EXPECT_EQ(log, (Strings{"zone:enter:runner", "zone:exit:runner"}));
}

// Several pairs ending in one step, then one of them starting again: each ending and the new start are
// reported, whichever of the bodies comes back, whether it moves by node writes or MovePosition, and
// whether the trigger's id comes before or after the bodies' ids.
TEST_F(Contacts, ABodyReenteringATriggerAStepAfterAllLeftItIsReported) {
    const char* names[] = {"first", "second", "third"};
    // Bit 0 of variant selects MovePosition and bit 1 creates the zone first, so 0 to 3 cover the
    // four combinations; with three returning bodies that makes 12 runs.
    for (int variant = 0; variant < 4; ++variant) {
        const bool movePosition = variant & 1;
        const bool zoneFirst = variant & 2;
        for (int returning = 0; returning < 3; ++returning) {
            SCOPED_TRACE(testing::Message() << names[returning] << (movePosition ? " by MovePosition" : "")
                                            << (zoneFirst ? ", zone made first" : ""));
            // Each run needs a fresh scene, since the creation order that decides the ids differs
            // between variants.
            ResetScene();
            log.clear();
            Engine::BoxCollider* zone = zoneFirst ? MakeBox("zone", {0, 0, 0}, {4, 2, 2}, true) : nullptr;
            std::vector<Engine::Rigidbody*> bodies;
            for (int i = 0; i < 3; ++i) {
                // Centres at -1, 0 and 1 with radius 0.4 leave gaps of 0.2 between the bodies and
                // keep them inside the zone's half width of 2.
                bodies.push_back(MakeBody(names[i], {-1.0f + i, 0, 0}, 0.4f, true));
            }
            if (!zoneFirst) {
                zone = MakeBox("zone", {0, 0, 0}, {4, 2, 2}, true);
            }
            Record(&zone->GetNode());
            const auto moveTo = [&](Engine::Rigidbody* body, const Vec3& position) {
                if (movePosition) {
                    body->MovePosition(position);
                } else {
                    body->GetNode().SetPosition(position);
                }
            };
            Frames(2);
            // Only the zone has a recorder, so the expected log is the same whether its id comes
            // before or after the bodies' ids.
            ASSERT_EQ(log, (Strings{"zone:enter:first", "zone:enter:second", "zone:enter:third"}));
            log.clear();

            for (int i = 0; i < 3; ++i) {
                moveTo(bodies[i], {-1.0f + i, 0, 10});
            }
            Frame();
            EXPECT_EQ(log, (Strings{"zone:exit:first", "zone:exit:second", "zone:exit:third"}));
            log.clear();

            moveTo(bodies[returning], {-1.0f + returning, 0, 0});
            Frame();
            // The two bodies still outside must stay silent, and the returning one must count as
            // new although its pair ended just one step earlier.
            EXPECT_EQ(log, (Strings{std::string("zone:enter:") + names[returning]}));
        }
    }
}

TEST_F(Contacts, LayerCollisionSettingsAreSymmetricAndCheckTheirLayers) {
    TestSupport::LogCapture capture;
    EXPECT_FALSE(World().GetIgnoreLayerCollision(3, 4));
    World().IgnoreLayerCollision(3, 4);
    EXPECT_TRUE(World().GetIgnoreLayerCollision(4, 3));
    // Every bit but that of layer 4 stays set, so ignoring one pair leaves the rest of the row
    // alone.
    EXPECT_EQ(World().LayerCollisionMask(3), ~(1u << 4));
    World().SetLayerCollision(32, 1, false);
    EXPECT_EQ(capture.Errors(), (Strings{"PhysicsWorld::SetLayerCollision: layer 32 is outside 0..31"}));
}

TEST_F(Contacts, ADynamicBodyReportsOneCollisionWhenItHitsASolid) {
    World().SetGravity({0, 0, 0});
    auto* post = MakeNode("post", {0, 0, 0})->AddComponent<Engine::CapsuleCollider>(0.5f, 4.0f);
    Engine::Rigidbody* ball = MakeBody("ball", {0, 0, -3}, 0.5f, false);
    // With gravity off the ball flies straight. The surfaces meet when the centres are 0.5 + 0.5 =
    // 1 apart, after 2 units or 0.4 s, about 20 frames; the other 40 would reveal a repeated
    // report.
    ball->SetVelocity({0, 0, 5});
    ContactRecorder* ballRecorder = Record(&ball->GetNode());
    ContactRecorder* postRecorder = Record(&post->GetNode());
    Frames(60);

    EXPECT_EQ(log, (Strings{"post:collision:ball", "ball:collision:post"}));
    ASSERT_EQ(ballRecorder->collisions.size(), 1u);
    const Engine::Collision& hit = ballRecorder->collisions[0];
    EXPECT_EQ(hit.thisCollider, ball->GetNode().GetComponent<Engine::Collider>());
    // This is the body of the other side, and the post has none; the post's own record below names
    // the ball.
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_GE(hit.contactCount, 1);
    // The normal points towards the receiver, so the post's record holds the opposite direction.
    PhysicsTests::ExpectNear(hit.Normal(), {0, 0, -1}, 0.05f); // pushes the ball back
    // Velocity of the other side minus the receiver's own: 0 - 5 = -5 for the ball and 5 - 0 = 5
    // for the post.
    PhysicsTests::ExpectNear(hit.relativeVelocity, {0, 0, -5}, 0.05f);
    EXPECT_NEAR(hit.contacts[0].point.z, -0.5f, 0.05f);
    ASSERT_EQ(postRecorder->collisions.size(), 1u);
    EXPECT_EQ(postRecorder->collisions[0].rigidbody, ball);
    PhysicsTests::ExpectNear(postRecorder->collisions[0].Normal(), {0, 0, 1}, 0.05f);
    PhysicsTests::ExpectNear(postRecorder->collisions[0].relativeVelocity, {0, 0, 5}, 0.05f);
}

TEST_F(Contacts, ABodyOfSeveralCollidersReportsTheOneThatTouched) {
    World().SetGravity({0, 0, 0});
    auto* post = MakeNode("post", {1.5f, 0, 0})->AddComponent<Engine::CapsuleCollider>(0.5f, 4.0f);
    Node* racer = MakeNode("racer", {0, 0, -3});
    auto* body = racer->AddComponent<Engine::Rigidbody>();
    // The hit lands 1.5 to the side of the body's centre and would spin it, spoiling the position
    // checks below.
    body->SetConstraints(Engine::RigidbodyConstraints::FreezeRotation);
    // Child positions are given in world space, hence the racer's own z of -3 in both.
    MakeNode("left", {-1.5f, 0, -3}, racer)->AddComponent<Engine::SphereCollider>(0.5f);
    MakeNode("right", {1.5f, 0, -3}, racer)->AddComponent<Engine::SphereCollider>(0.5f);
    Record(racer);
    Record(&post->GetNode());
    body->SetVelocity({0, 0, 4});
    Frames(50);
    // The trigger tests' routing holds for collisions too: the post is told of the child "right",
    // while the racer hears through its body. "left" must not appear.
    EXPECT_EQ(log, (Strings{"post:collision:right", "racer:collision:post"}));
    // The right sphere stops with its centre 1 short of the post, and the racer has the same z.
    EXPECT_NEAR(racer->Position().z, -1.0f, 0.03f);
    EXPECT_EQ(Physics::OverlapSphere({-1.5f, 0, -1}, 0.6f).size(), 1u); // the left sphere came along
}

} // namespace
