#include "engine/core/world_limits.h"
#include "engine/physics/physics.h"
#include "log_capture.h"
#include "physics_fixture.h"

#include <gtest/gtest.h>

namespace PhysicsTests {
namespace {

using WorldRange = PhysicsTest;

// Sizes and places far outside the world (1e38 corrupted Bullet's broadphase tree and crashed the step)
// are clamped where they enter physics, said once per collider, and the world goes on working.
TEST_F(WorldRange, OutOfRangeCollidersAreClampedOnceAndTheWorldStillSteps) {
    TestSupport::LogCapture log;
    MakeBox("Ground", {0, 0, 0}, {1e38f, 1, 1e38f});
    MakeBox("FarRaft", {0, 0, 1e38f}, {2, 1, 2});
    Engine::Rigidbody* boulder = MakeBody("Boulder", {1e30f, 1e30f, 0}, 1e13f, false);
    MakeBox("Crate", {3, 2, 0}, {1, 1, 1});

    for (int step = 0; step < 50; ++step) {
        World().Step(0.02f);
    }
    const std::vector<std::string> errors = log.Errors();
    ASSERT_EQ(errors.size(), 3u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("'Ground'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("'FarRaft'"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("'Boulder'"), std::string::npos) << errors[2];
    EXPECT_TRUE(Engine::WorldLimits::InRange(boulder->GetNode().Position()))
        << "a body's pose comes back from Bullet inside the world";

    // The clamped ground is half the largest extent each side; a normal collider beside it still answers.
    Engine::RaycastHit hit;
    ASSERT_TRUE(Engine::Physics::Raycast({3, 4, 0}, {0, -1, 0}, hit, 3.0f));
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
}

} // namespace
} // namespace PhysicsTests
