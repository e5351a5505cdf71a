/*
 * Checks rotations stored as quaternions, with angles in degrees and x, y, z as pitch, yaw and
 * roll. A quaternion and its negation are the same rotation, and one rotation can have several
 * Euler triples, so many cases compare the rotation or a turned vector instead of raw components.
 * Exact equality is kept for identity fallbacks and for landing on a target. Later cases build on
 * Euler, whose sign and order conventions are fixed first by the table of turns.
 */
#include "engine/core/quat.h"

#include "math_print.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Quat;
using Engine::Vec3;
using TestSupport::Near;
using TestSupport::SameRotation;

// One row of the table: turning input by the Euler angles must give expected.
struct TurnCase {
    Vec3 euler;
    Vec3 input;
    Vec3 expected;
};

class QuatTurns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(QuatTurns, EulerRotatesAsTheConventionSays) {
    const auto& c = GetParam();
    EXPECT_TRUE(Near(Quat::Euler(c.euler) * c.input, c.expected, 1e-5f));
}

// The last three rows combine axes and so depend on the order. With {0, 90, 90}, roll takes right
// to up and yaw leaves it there; yaw first would take right to back, which roll cannot move.
INSTANTIATE_TEST_SUITE_P(
    Quat, QuatTurns,
    ::testing::Values(
        // Positive yaw turns +z toward +x.
        TurnCase{{0, 90, 0}, {0, 0, 1}, {1, 0, 0}}, TurnCase{{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        TurnCase{{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}}, TurnCase{{0, 180, 0}, {0, 0, 1}, {0, 0, -1}},
        // Positive pitch looks down: forward toward -y.
        TurnCase{{90, 0, 0}, {0, 0, 1}, {0, -1, 0}}, TurnCase{{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        TurnCase{{30, 0, 0}, {0, 0, 1}, {0, -0.5f, std::sqrt(3.0f) / 2}},
        // Positive roll turns +x toward +y.
        TurnCase{{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        // Roll, then pitch, then yaw: right rolls to up, pitch tips up to forward, yaw turns it to right.
        TurnCase{{90, 90, 90}, {1, 0, 0}, {1, 0, 0}}, TurnCase{{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
        TurnCase{{0, 90, 90}, {1, 0, 0}, {0, 1, 0}}));

TEST(Quat, EulerAnglesReadBackInZeroTo360) {
    const Vec3 minusTen = Quat::Euler(-10, 0, 0).EulerAngles();
    EXPECT_NEAR(minusTen.x, 350, 1e-3f);
    EXPECT_NEAR(minusTen.y, 0, 1e-3f);
    EXPECT_NEAR(minusTen.z, 0, 1e-3f);
    // Negative angles come back with a full turn added, -30 as 330 and -45 as 315, and 725 loses
    // two turns to give 5.
    EXPECT_TRUE(Near(Quat::Euler(20, -30, -45).EulerAngles(), {20, 330, 315}, 1e-3f));
    EXPECT_TRUE(Near(Quat::Euler(0, 725, 0).EulerAngles(), {0, 5, 0}, 1e-3f));
    const Vec3 identity = Quat::Identity().EulerAngles();
    EXPECT_EQ(identity, Vec3::Zero()) << "no 360 for a zero angle";
    // Adding 360 to a yaw of -1e-6 rounds to exactly 360 in float, which lies outside the
    // half-open range and has to read as 0.
    for (float yaw : {-1e-4f, -1e-6f, 359.9999f, 0.0f}) {
        const float read = Quat::Euler(0, yaw, 0).EulerAngles().y;
        EXPECT_GE(read, 0) << yaw;
        EXPECT_LT(read, 360) << yaw;
    }
}

TEST(Quat, EulerRoundTripsRebuildTheSameRotationIncludingNearGimbal) {
    // At a pitch of 90 or -90, yaw and roll turn about the same line, so the angles read back may
    // differ from those put in. A pitch such as 135 also has a second triple. The rebuilt rotation
    // is compared for this reason, and each angle is checked only for its range.
    const float angles[] = {-170, -90,   -89.99f, -45, -10, 0,   0.001f, 10,
                            45,   89.9f, 89.99f,  90,  135, 180, 270};
    for (float pitch : angles) {
        for (float yaw : {0.0f, 33.0f, -120.0f, 179.0f}) {
            for (float roll : {0.0f, 15.0f, -75.0f}) {
                const Quat original = Quat::Euler(pitch, yaw, roll);
                const Vec3 read = original.EulerAngles();
                for (int axis = 0; axis < 3; ++axis) {
                    ASSERT_GE(read[axis], 0);
                    ASSERT_LT(read[axis], 360);
                }
                EXPECT_TRUE(SameRotation(Quat::Euler(read), original, 0.05f))
                    << "euler " << pitch << ", " << yaw << ", " << roll;
            }
        }
    }
}

TEST(Quat, AxesAreTheRotatedUnitVectors) {
    const Quat q = Quat::Euler(0, 90, 0);
    EXPECT_TRUE(Near(q.Forward(), Vec3::Right()));
    EXPECT_TRUE(Near(q.Right(), Vec3::Back()));
    EXPECT_TRUE(Near(q.Up(), Vec3::Up()));
    EXPECT_TRUE(Near(Quat::Euler(90, 0, 0).Forward(), Vec3::Down()));
}

TEST(Quat, CompositionAppliesTheRightOperandFirst) {
    const Quat yaw = Quat::Euler(0, 90, 0);
    const Quat pitch = Quat::Euler(90, 0, 0);
    EXPECT_TRUE(Near((yaw * pitch) * Vec3::Up(), yaw * (pitch * Vec3::Up())));
    // Pitch tips up to forward and yaw turns forward to right. In the other order yaw would leave
    // up alone and the result would be forward.
    EXPECT_TRUE(Near((yaw * pitch) * Vec3::Up(), Vec3::Right()));
    EXPECT_TRUE(SameRotation(yaw * yaw.Inverse(), Quat::Identity()));
    EXPECT_TRUE(Near(yaw.Inverse() * Vec3::Right(), Vec3::Forward()));
    // A quaternion of length zero has no direction to normalise, so identity stands in for a
    // division by zero.
    EXPECT_EQ((Quat{0, 0, 0, 0}).Normalized(), Quat::Identity());
    EXPECT_EQ((Quat{0, 0, 0, 0}).Inverse(), Quat::Identity());
    EXPECT_FLOAT_EQ(Quat::Dot(Quat{0, 0, 0, 2}.Normalized(), Quat::Identity()), 1);
}

TEST(Quat, AngleAxisMatchesEuler) {
    EXPECT_TRUE(SameRotation(Quat::AngleAxis(90, Vec3::Up()), Quat::Euler(0, 90, 0)));
    // The axis is five units long, yet the turn is still 30 degrees: only its direction counts. A
    // zero axis has no direction and gives identity.
    EXPECT_TRUE(SameRotation(Quat::AngleAxis(30, Vec3::Right() * 5), Quat::Euler(30, 0, 0)));
    EXPECT_TRUE(SameRotation(Quat::AngleAxis(-60, Vec3::Forward()), Quat::Euler(0, 0, -60)));
    EXPECT_EQ(Quat::AngleAxis(45, Vec3::Zero()), Quat::Identity());
}

TEST(Quat, LookRotationFacesTheDirectionWithUpKeptUp) {
    // The x and z parts are equal, so the bearing is 45 degrees however large y is.
    const Vec3 direction{1, 10, 1};
    const Quat look = Quat::LookRotation(direction);
    EXPECT_NEAR(look.EulerAngles().y, 45, 1e-3f) << "yaw of a steep look stays the horizontal bearing";
    EXPECT_TRUE(Near(look.Forward(), direction.Normalized()));
    // A right vector with no vertical part means the view is level.
    EXPECT_NEAR(look.Right().y, 0, 1e-6f) << "no roll";

    EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::Right()), Quat::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quat::LookRotation({0, -1, 1}), Quat::Euler(45, 0, 0)));
    EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::Back()), Quat::Euler(0, 180, 0)));
    EXPECT_EQ(Quat::LookRotation(Vec3::Zero()), Quat::Identity());
    // When forward and up lie on one line the roll is undetermined, so only the forward direction
    // is checked.
    EXPECT_TRUE(Near(Quat::LookRotation(Vec3::Down()).Forward(), Vec3::Down())) << "up parallel to forward";
    EXPECT_TRUE(Near(Quat::LookRotation(Vec3::Forward(), Vec3::Right()).Up(), Vec3::Right()));
}

TEST(Quat, FromToRotationTurnsOneDirectionOntoTheOther) {
    // Covers unequal lengths, equal directions, opposite directions and a nearly opposite pair.
    // Opposite vectors have no single turning axis, so the loop checks where the vector ends up
    // and not which axis was picked.
    const Vec3 pairs[][2] = {{{0, 0, 1}, {1, 0, 0}},      {{1, 2, 3}, {-3, 0.5f, 2}}, {{0, 1, 0}, {0, 1, 0}},
                             {{0, 0, 1}, {0, 0, -1}},     {{1, 0, 0}, {-1, 0, 0}},    {{0, 3, 0}, {0, -1, 0}},
                             {{1, 1, 0}, {-1, -1, 1e-4f}}};
    for (const auto& pair : pairs) {
        const Quat q = Quat::FromToRotation(pair[0], pair[1]);
        EXPECT_TRUE(Near(q * pair[0].Normalized(), pair[1].Normalized(), 1e-4f))
            << ::testing::PrintToString(pair[0]) << " to " << ::testing::PrintToString(pair[1]);
        // The result must stay a unit quaternion, also in the nearly opposite case where the cross
        // product is close to zero.
        EXPECT_NEAR(std::sqrt(Quat::Dot(q, q)), 1, 1e-6f);
    }
    EXPECT_TRUE(SameRotation(Quat::FromToRotation(Vec3::Forward(), Vec3::Right()), Quat::Euler(0, 90, 0)));
}

TEST(Quat, AngleMeasuresTheShortestTurnIncludingTinyOnes) {
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::Euler(0, 90, 0)), 90, 1e-4f);
    EXPECT_NEAR(Quat::Angle(Quat::Euler(0, 10, 0), Quat::Euler(0, 350, 0)), 20, 1e-3f);
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::Euler(0, 180, 0)), 180, 1e-3f);
    // The cosine of half this angle rounds to 1 in float, so an angle taken from acos of the dot
    // product would come out as 0 and miss the tolerance.
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::Euler(0.01f, 0, 0)), 0.01f, 1e-4f);
    const Quat q = Quat::Euler(10, 20, 30);
    EXPECT_EQ(Quat::Angle(q, q), 0);
    EXPECT_EQ(Quat::Angle(q, Quat{-q.x, -q.y, -q.z, -q.w}), 0) << "q and -q are one rotation";
}

TEST(Quat, LerpAndSlerpHitTheirEndsAndTakeTheShortWay) {
    const Quat a = Quat::Euler(0, 10, 0);
    const Quat b = Quat::Euler(0, 350, 0);
    // Both blends share one signature, which lets a loop over function pointers put them through
    // the same checks.
    for (auto blend : {&Quat::Lerp, &Quat::Slerp}) {
        EXPECT_TRUE(SameRotation(blend(a, b, 0), a));
        EXPECT_TRUE(SameRotation(blend(a, b, 1), b));
        EXPECT_TRUE(SameRotation(blend(a, b, -1), a)) << "t clamped";
        EXPECT_TRUE(SameRotation(blend(a, b, 2), b)) << "t clamped";
        // From 10 to 350 the short way is 20 degrees through 0, so halfway is no turn at all.
        EXPECT_TRUE(SameRotation(blend(a, b, 0.5f), Quat::Identity())) << "through 0, not 180";
    }
    // A third of 90 is 30. A straight blend that is then normalised would reach only about 29.3
    // degrees here.
    EXPECT_TRUE(
        SameRotation(Quat::Slerp(Quat::Identity(), Quat::Euler(0, 90, 0), 1.0f / 3), Quat::Euler(0, 30, 0)))
        << "constant angular speed";
    EXPECT_TRUE(SameRotation(Quat::SlerpUnclamped(Quat::Identity(), Quat::Euler(0, 40, 0), 1.5f),
                             Quat::Euler(0, 60, 0)));
    const Quat q = Quat::Lerp(Quat::Identity(), Quat::Euler(0, 120, 0), 0.3f);
    // Mixing the components of turns 120 degrees apart gives a length of about 0.89 at this point,
    // so the blend has to be scaled back to 1.
    EXPECT_NEAR(std::sqrt(Quat::Dot(q, q)), 1, 1e-6f) << "normalised";
}

TEST(Quat, RotateTowardsStepsMonotonicallyAndLandsExactlyOnTheTarget) {
    const Quat targets[] = {Quat::Euler(0, 90, 0), Quat::Euler(-30, 200, 10), Quat::Euler(80, 5, -170)};
    for (const Quat& target : targets) {
        Quat current = Quat::Euler(5, -20, 3);
        float previous = Quat::Angle(current, target);
        int steps = 0;
        // The exact comparison works because the last step returns the target itself. No turn
        // exceeds 180 degrees, so steps of 7 need at most 26 rounds and the limit of 200 only
        // stops a loop that fails to arrive.
        while (current != target && steps < 200) {
            current = Quat::RotateTowards(current, target, 7);
            const float angle = Quat::Angle(current, target);
            ASSERT_LT(angle, previous) << "step " << steps;
            // Each step either lands on the target or brings it 7 degrees closer, which also shows
            // that the path is the shortest one.
            ASSERT_TRUE(angle == 0 || std::fabs(previous - angle - 7) < 0.01f) << "step " << steps;
            previous = angle;
            ++steps;
        }
        EXPECT_EQ(current, target);
        EXPECT_EQ(Quat::Angle(current, target), 0);
    }
    const Quat from = Quat::Euler(0, 10, 0);
    EXPECT_EQ(Quat::RotateTowards(from, Quat::Euler(0, 20, 0), 0), from);
    // A step larger than the remaining 10 degrees stops at the target and does not swing past it.
    EXPECT_EQ(Quat::RotateTowards(from, Quat::Euler(0, 20, 0), 1000), Quat::Euler(0, 20, 0));
}

} // namespace
