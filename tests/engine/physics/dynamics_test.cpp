/*
 * Checks rigid body motion by stepping a scene a known number of frames and comparing node
 * positions and velocities with hand-worked values. Bodies come from the fixture's helpers, are
 * given velocities, forces or settings, and then advance through Frame or Frames. One frame stands
 * for one 0.02 s step, and the expected numbers depend on that. Gravity acts unless a case turns
 * it off, so cases that measure other effects zero it first.
 */
#include "log_capture.h"
#include "physics_fixture.h"

namespace {

using Engine::ForceMode;
using Engine::Quat;
using Engine::Rigidbody;
using Engine::Vec3;
using PhysicsTests::ExpectNear;

class Dynamics : public PhysicsTests::PhysicsTest {};

TEST_F(Dynamics, GravityPullsADynamicBodyAndFollowsTheGlobalSetting) {
    Rigidbody* falling = MakeBody("falling", {0, 10, 0}, 0.5f, false);
    Rigidbody* floating = MakeBody("floating", {5, 10, 0}, 0.5f, false);
    floating->SetUseGravity(false);
    Frames(50); // one second
    EXPECT_NEAR(falling->Velocity().y, -9.81f, 0.01f);
    // Semi-implicit steps fall a little further than the closed form's 4.905.
    EXPECT_NEAR(falling->GetNode().Position().y, 10.0f - 9.81f * 0.02f * 0.02f * (50 * 51 / 2), 1e-3f);
    ExpectNear(floating->GetNode().Position(), {5, 10, 0});

    World().SetGravity({0, 0, 2});
    // Taking the difference cancels the downward speed already gained, leaving one second of the
    // new gravity: 2 units/s along z.
    const Vec3 before = falling->Velocity();
    Frames(50);
    ExpectNear(falling->Velocity() - before, {0, 0, 2}, 0.01f);
}

TEST_F(Dynamics, ABodyAtASetVelocityIsStoppedByASolidCapsule) {
    World().SetGravity({0, 0, 0});
    MakeNode("post", {0, 0, 0})->AddComponent<Engine::CapsuleCollider>(0.5f, 4.0f);
    // Off the step grid: the ball first touches the post part-way through a step, already overlapping.
    Rigidbody* ball = MakeBody("ball", {0, 0, -4.05f}, 0.5f, false);
    ball->SetVelocity({0, 0, 5});
    Frames(10);
    EXPECT_NEAR(ball->GetNode().Position().z, -3.05f, 1e-3f); // free flight is written back to the node
    Frames(90);
    // Contact is where the two radii meet, 0.5 + 0.5 = 1 unit from the axis. At 0.1 a step the
    // ball goes from -1.05 to -0.95, so the solver has to push it back out of a 0.05 overlap.
    EXPECT_NEAR(ball->GetNode().Position().z, -1.0f, 0.03f);
    EXPECT_NEAR(ball->Velocity().z, 0.0f, 0.05f);
}

TEST_F(Dynamics, AFastSmallBodyDoesNotPassThroughAThinWall) {
    World().SetGravity({0, 0, 0});
    MakeBox("wall", {0, 0, 0}, {4, 4, 0.1f});
    // Unobstructed, the steps would end at -2.1, -0.9 and 0.3. Neither of the last two overlaps
    // the wall, which reaches only 0.05 to each side, so testing step ends alone would miss it.
    Rigidbody* pellet = MakeBody("pellet", {0, 0, -3.3f}, 0.1f, false);
    pellet->SetVelocity({0, 0, 60}); // 1.2 units a step, twelve times its radius
    Frames(20);
    EXPECT_LT(pellet->GetNode().Position().z, 0.0f);
}

TEST_F(Dynamics, SwitchingBetweenDynamicAndKinematicKeepsThePlacement) {
    Rigidbody* body = MakeBody("body", {1, 20, 2}, 0.5f, false);
    body->GetNode().SetRotation(Quat::Euler(0, 30, 0));
    Frames(10);
    const Vec3 position = body->GetNode().Position();
    const Quat rotation = body->GetNode().Rotation();
    // Proves the body was really falling, at about 1.96 units/s after ten steps, so the zero
    // velocity expected below is a real change.
    ASSERT_LT(position.y, 20.0f);

    body->SetIsKinematic(true);
    ExpectNear(body->GetNode().Position(), position);
    ExpectNear(body->Velocity(), {0, 0, 0});
    // A body still subject to gravity, or still carrying its old speed, would drift during these
    // frames.
    Frames(10);
    ExpectNear(body->GetNode().Position(), position);

    body->GetNode().SetPosition(position + Vec3{0, 1, 0}); // code places it while kinematic
    body->SetIsKinematic(false);
    ExpectNear(body->GetNode().Position(), position + Vec3{0, 1, 0});
    Frame();
    const Vec3 after = body->GetNode().Position();
    // From rest the first step drops only 0.0039. Had the speed from before the switch survived,
    // the drop would be about 0.043 and miss the tolerance.
    EXPECT_NEAR(after.y, position.y + 1.0f - 9.81f * 0.02f * 0.02f, 1e-4f); // falls on from rest
    EXPECT_NEAR(after.x, position.x, 1e-5f);
    EXPECT_LT(Quat::Angle(body->GetNode().Rotation(), rotation), 0.01f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    // Force gives 10 / 2 × 0.02 = 0.1, Acceleration leaves out the mass for 0.2, Impulse leaves
    // out the time for 10 / 2 = 5, and VelocityChange leaves out both for 10.
    Vec3 expectedVelocity; // after one step of 0.02 s, mass 2, force (10, 0, 0)
};

// GoogleTest finds this overload through the argument's namespace and shows the case name in its
// messages instead of raw bytes, so it must stay in the same namespace as ForceCase.
void PrintTo(const ForceCase& param, std::ostream* out) {
    *out << param.name;
}

class ForceModes : public Dynamics, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeTheVelocityByTheirRule) {
    World().SetGravity({0, 0, 0});
    Rigidbody* body = MakeBody("body", {0, 0, 0}, 0.5f, false);
    body->SetMass(2);
    body->SetAngularDrag(0);
    Frame();
    body->AddForce({10, 0, 0}, GetParam().mode);
    body->AddTorque({0, 10, 0}, GetParam().mode);
    Frame();
    ExpectNear(body->Velocity(), GetParam().expectedVelocity, 1e-4f);
    // Only the sign is checked, because the size of the spin also depends on the sphere's inertia.
    EXPECT_GT(body->AngularVelocity().y, 0.0f);
    // No force is added before this second step. A Force that was still acting would bring the
    // speed to 0.2 instead of leaving it at 0.1.
    Frame();
    ExpectNear(body->Velocity(), GetParam().expectedVelocity, 1e-4f); // forces last one step
}

// The last argument turns each case name into the test's suffix, so names must be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, {0.1f, 0, 0}},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, {0.2f, 0, 0}},
                                           ForceCase{"Impulse", ForceMode::Impulse, {5, 0, 0}},
                                           ForceCase{
                                               "VelocityChange", ForceMode::VelocityChange, {10, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dynamics, KinematicBodiesIgnoreForces) {
    Rigidbody* body = MakeBody("body", {0, 0, 0}, 0.5f, true);
    // Taken up, this change alone would carry the body 10 × 0.02 × 3 = 0.6 units. Gravity is left
    // on as well, so the final position also shows that the body does not fall.
    body->AddForce({10, 0, 0}, ForceMode::VelocityChange);
    body->AddExplosionForce(100, {1, 0, 0}, 5);
    Frames(3);
    ExpectNear(body->GetNode().Position(), {0, 0, 0});
}

TEST_F(Dynamics, ExplosionsFallOffLinearlyFromTheBodysNearestPoint) {
    World().SetGravity({0, 0, 0});
    // Sphere surfaces at 1 and 3 units from the centre; the far one lies outside the radius.
    Rigidbody* near = MakeBody("near", {1.5f, 0, 0}, 0.5f, false);
    Rigidbody* far = MakeBody("far", {-3.5f, 0, 0}, 0.5f, false);
    Rigidbody* lifted = MakeBody("lifted", {0, 0, 2.5f}, 0.5f, false);
    Frame();
    // VelocityChange keeps mass out of the result, and the velocities are read below without
    // another step, so the push must show at once.
    near->AddExplosionForce(10, {0, 0, 0}, 2, 0, ForceMode::VelocityChange);
    far->AddExplosionForce(10, {0, 0, 0}, 2, 0, ForceMode::VelocityChange);
    lifted->AddExplosionForce(10, {0, 0, 0}, 4, 2.5f, ForceMode::VelocityChange);
    ExpectNear(near->Velocity(), {5, 0, 0}); // 10 × (1 − 1/2)
    ExpectNear(far->Velocity(), {0, 0, 0});
    // 2 units from the centre of a radius-4 blast: half of 10, aimed from 2.5 below the centre.
    const float half = 5.0f / std::sqrt(2.0f);
    // The push runs from (0, -2.5, 0) to (0, 0, 2.5), a 45 degree line, so a speed of 5 splits
    // into about 3.54 along y and 3.54 along z.
    ExpectNear(lifted->Velocity(), {0, half, half});
}

TEST_F(Dynamics, ConstraintsFreezeAxesAndDragSlowsBodies) {
    Rigidbody* upright = MakeBody("upright", {0, 5, 0}, 0.5f, false);
    upright->SetConstraints(Engine::RigidbodyConstraints::FreezeRotation |
                            Engine::RigidbodyConstraints::FreezePositionY);
    upright->AddTorque({0, 0, 50}, ForceMode::Impulse);
    upright->SetVelocity({1, 3, 0});
    Rigidbody* dragged = MakeBody("dragged", {10, 5, 0}, 0.5f, false);
    dragged->SetUseGravity(false);
    dragged->SetDrag(5);
    dragged->SetVelocity({0, 0, 4});
    Frame();
    // The y speed of 3 set above and the pull of gravity are both dropped on the frozen axis,
    // while x keeps its speed.
    ExpectNear(upright->Velocity(), {1, 0, 0});
    ExpectNear(upright->AngularVelocity(), {0, 0, 0});
    EXPECT_NEAR(upright->GetNode().Position().y, 5.0f, 1e-5f);
    // Drag divides the speed by 1 + drag × step: 4 / 1.1 ≈ 3.636. Multiplying by 1 - 0.1 instead
    // would give 3.6 and fail.
    EXPECT_NEAR(dragged->Velocity().z, 4.0f / (1.0f + 5.0f * 0.02f), 1e-4f);
}

TEST_F(Dynamics, AKinematicMovePushesADynamicBodyOutOfTheWay) {
    World().SetGravity({0, 0, 0});
    Rigidbody* pusher = MakeBody("pusher", {0, 0, -2}, 0.5f, true);
    Rigidbody* ball = MakeBody("ball", {0, 0, 0}, 0.5f, false);
    for (int i = 1; i <= 40; ++i) {
        // Each step moves the pusher 0.05 units, or 2.5 units/s. It reaches the ball at z = -1,
        // halfway through the loop, and pushes it for the rest.
        pusher->MovePosition({0, 0, -2 + 0.05f * static_cast<float>(i)});
        Frame();
    }
    EXPECT_NEAR(pusher->GetNode().Position().z, 0.0f, 1e-4f);
    EXPECT_GT(ball->GetNode().Position().z, 0.9f); // kept ahead of the pusher
    EXPECT_GT(ball->Velocity().z, 1.0f);
}

TEST_F(Dynamics, ANodeRotatedByCodeTurnsItsDynamicBody) {
    World().SetGravity({0, 0, 0});
    Rigidbody* body = MakeBody("runner", {0, 0, 0}, 0.5f, false);
    body->SetConstraints(Engine::RigidbodyConstraints::FreezeRotation);
    Frame();
    body->GetNode().SetRotation(Quat::Euler(0, 90, 0));
    // Forward is read after the turn, so +z has become +x, and ten steps at 2 units/s give the 0.4
    // expected below. Frozen rotation stops the simulation from turning the body, not code.
    body->SetVelocity(body->GetNode().Forward() * 2.0f);
    Frames(10);
    ExpectNear(body->GetNode().Position(), {0.4f, 0, 0});
    EXPECT_LT(Quat::Angle(body->GetNode().Rotation(), Quat::Euler(0, 90, 0)), 0.01f);
}

TEST_F(Dynamics, ANonPositiveMassIsReportedAndRaised) {
    // The capture has to exist before SetMass runs, or the error would not be collected.
    TestSupport::LogCapture capture;
    Rigidbody* body = MakeBody("body", {0, 0, 0}, 0.5f, false);
    body->SetMass(0);
    EXPECT_GT(body->Mass(), 0.0f);
    ASSERT_EQ(capture.Errors().size(), 1u);
    // rfind with position 0 matches only at the start of the text, so this is a prefix check and
    // the rest of the message may change freely.
    EXPECT_EQ(capture.Errors()[0].rfind("Rigidbody 'body': mass 0", 0), 0u);
}

} // namespace
