/*
 * Checks how a collider's world solid follows from its node's scale and rotation, its own settings
 * and the body it belongs to. Tests read the result from WorldGeometry, Bounds or ClosestPoint,
 * and several also cast a ray, so that the reported shape and the shape that queries hit cannot
 * drift apart. Some changes are queried with no frame in between, while others run frames to see
 * whether a body carries the collider along.
 */
#include "log_capture.h"
#include "physics_fixture.h"

namespace {

using Engine::ColliderGeometry;
using Engine::Node;
using Engine::Physics;
using Engine::Quat;
using Engine::Vec3;
using PhysicsTests::ExpectNear;

class Colliders : public PhysicsTests::PhysicsTest {};

struct ScaleCase {
    const char* name;
    Vec3 parentScale;
    // Multiplied with parentScale axis by axis to give the scale that sizes the solids.
    Vec3 childScale;
    Vec3 expectedHalfExtents;    // box of size (1, 2, 4) centred at (0, 1, 0)
    // Grows with the largest absolute axis scale, since the solid stays a sphere.
    float expectedSphereRadius;  // radius 0.5
    // Grows with the larger of the two scales across the capsule's axis, here y and z.
    float expectedCapsuleRadius; // radius 0.5, height 4, along x
    // Half the scaled height less the scaled radius: the distance from the centre to the centre of
    // an end cap.
    float expectedHalfSegment;
};

// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes.
void PrintTo(const ScaleCase& param, std::ostream* out) {
    *out << param.name;
}

class LossyScale : public Colliders, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(LossyScale, SizesTheSolids) {
    const ScaleCase& c = GetParam();
    Node* parent = MakeNode("parent", {10, 0, 0});
    parent->SetLocalScale(c.parentScale);
    Node* child = GetScene().CreateNode("child", parent);
    child->SetLocalScale(c.childScale);
    auto* box = child->AddComponent<Engine::BoxCollider>(Vec3{1, 2, 4}, Vec3{0, 1, 0});
    auto* sphere = child->AddComponent<Engine::SphereCollider>(0.5f);
    auto* capsule = child->AddComponent<Engine::CapsuleCollider>(0.5f, 4.0f, 0);

    const ColliderGeometry boxShape = box->WorldGeometry();
    ExpectNear(boxShape.halfExtents, c.expectedHalfExtents);
    ExpectNear(boxShape.center, child->TransformPoint({0, 1, 0}));
    EXPECT_NEAR(sphere->WorldGeometry().radius, c.expectedSphereRadius, 1e-5f);
    EXPECT_NEAR(capsule->WorldGeometry().radius, c.expectedCapsuleRadius, 1e-5f);
    EXPECT_NEAR(capsule->WorldGeometry().halfSegment, c.expectedHalfSegment, 1e-5f);
    // Queries see the same solid.
    Engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10, 20, 0}, {0, -1, 0}, hit));
    // The ray meets whichever solid stands highest. Unscaled, the box top is at 1 + 1 = 2 and the
    // sphere top at 0.5. The capsule lies along x and its radius equals the sphere's in these
    // cases, so it needs no term of its own.
    EXPECT_NEAR(hit.point.y, std::max(boxShape.center.y + boxShape.halfExtents.y, c.expectedSphereRadius),
                1e-4f);
}

// NonUniformFromBothLevels combines to (2, 3, 0.5). The box halves (0.5, 1, 2) become (1, 3, 1),
// the sphere radius is 0.5 * 3 = 1.5, and the capsule gets radius 0.5 * 3 = 1.5 and half segment 4
// * 2 / 2 - 1.5 = 2.5.
INSTANTIATE_TEST_SUITE_P(
    Scales, LossyScale,
    ::testing::Values(ScaleCase{"Unscaled", {1, 1, 1}, {1, 1, 1}, {0.5f, 1, 2}, 0.5f, 0.5f, 1.5f},
                      ScaleCase{"Uniform", {2, 2, 2}, {1, 1, 1}, {1, 2, 4}, 1, 1, 3},
                      ScaleCase{
                          "NonUniformFromBothLevels", {2, 1, 1}, {1, 3, 0.5f}, {1, 3, 1}, 1.5f, 1.5f, 2.5f},
                      ScaleCase{"MirroredIsStillPositive", {-1, 1, 1}, {1, 1, -2}, {0.5f, 1, 4}, 1, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Colliders, BoundsAndClosestPointsFollowRotation) {
    Node* node = MakeNode("turned", {0, 0, 0});
    node->SetRotation(Quat::Euler(0, 0, 90)); // local x now points up
    auto* box = node->AddComponent<Engine::BoxCollider>(Vec3{4, 1, 1});
    ExpectNear(box->Bounds().Min(), {-0.5f, -2, -0.5f});
    ExpectNear(box->Bounds().Max(), {0.5f, 2, 0.5f});
    auto* capsule = node->AddComponent<Engine::CapsuleCollider>(0.5f, 3.0f, 0);
    ExpectNear(capsule->Bounds().Max(), {0.5f, 1.5f, 0.5f});
    ExpectNear(capsule->Bounds().center, {0, 0, 0});
    // The segment runs from y = -1 to 1 (half height 1.5 less radius 0.5), so its nearest point is
    // (0, 1, 0), and the surface lies one radius further towards the query.
    ExpectNear(capsule->ClosestPoint({3, 1, 0}), {0.5f, 1, 0});
    ExpectNear(capsule->ClosestPoint({0.1f, 0.2f, 0}), {0.1f, 0.2f, 0}); // inside
    ExpectNear(box->ClosestPoint({0, 5, 0}), {0, 2, 0});
}

TEST_F(Colliders, ABadCapsuleDirectionIsReportedAndClamped) {
    TestSupport::LogCapture capture;
    auto* capsule = MakeNode("capsule", {0, 0, 0})->AddComponent<Engine::CapsuleCollider>();
    capsule->SetDirection(3);
    EXPECT_EQ(capsule->Direction(), 2);
    EXPECT_EQ(capture.Errors(),
              (std::vector<std::string>{
                  "CapsuleCollider: direction 3 is not an axis (0 = x, 1 = y, 2 = z); using 2"}));
}

TEST_F(Colliders, ChangedSettingsReachQueriesAtOnce) {
    Engine::BoxCollider* box = MakeBox("box", {0, 0, 5}, {1, 1, 1});
    Frame();
    // No frame runs from here on, so the queries must pick up each change by themselves. The near
    // face moves to 5 - 1.5 = 3.5, and the centre offset below shifts it to 4.5.
    box->SetSize({1, 1, 3});
    Engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    box->SetCenter({0, 0, 1});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    box->SetIsTrigger(true);
    // The same ray is cast with both trigger settings, so the miss comes from the setting and not
    // from the ray's aim.
    EXPECT_FALSE(
        Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20, {.triggers = Engine::QueryTriggerInteraction::Ignore}));
    EXPECT_TRUE(
        Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20, {.triggers = Engine::QueryTriggerInteraction::Collide}));
}

TEST_F(Colliders, BelongToTheNearestActiveBodyAbove) {
    Node* outer = MakeNode("outer", {0, 0, 0});
    auto* outerBody = outer->AddComponent<Engine::Rigidbody>();
    Node* inner = GetScene().CreateNode("inner", outer);
    auto* innerBody = inner->AddComponent<Engine::Rigidbody>();
    Node* part = GetScene().CreateNode("part", inner);
    auto* collider = part->AddComponent<Engine::SphereCollider>();
    EXPECT_EQ(collider->AttachedRigidbody(), innerBody);
    // Disabling bodies from the inside out moves the collider to the next enabled body above, then
    // to none.
    innerBody->SetEnabled(false);
    EXPECT_EQ(collider->AttachedRigidbody(), outerBody);
    outerBody->SetEnabled(false);
    EXPECT_EQ(collider->AttachedRigidbody(), nullptr);

    // Without a body the collider is static: gravity leaves it where it is, and queries still find it.
    Frames(10);
    ExpectNear(part->Position(), {0, 0, 0});
    Engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.AttachedRigidbody(), nullptr);
    innerBody->SetEnabled(true);
    Frames(10);
    EXPECT_LT(part->Position().y, -0.1f); // falls with its body again
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.AttachedRigidbody(), innerBody);
}

TEST_F(Colliders, ReparentingUnderABodyAttachesTheCollider) {
    Engine::Rigidbody* body = MakeBody("racer", {0, 10, 0}, 0.5f, false);
    body->SetUseGravity(false);
    Node* loose = MakeNode("loose", {3, 10, 0});
    loose->AddComponent<Engine::SphereCollider>(0.5f);
    // Lets a step run while the collider has no body, so reparenting has to move it over from
    // static to attached.
    Frame();
    loose->SetParent(&body->GetNode());
    body->SetVelocity({0, 0, 1});
    Frames(10);
    // Ten frames of 0.02 s at speed 1 give 0.2 along z; x and y show that reparenting kept the
    // world position.
    ExpectNear(loose->Position(), {3, 10, 0.2f});
    EXPECT_EQ(World().BodyCount(), 1u);
    EXPECT_EQ(World().ColliderCount(), 2u);
}

} // namespace
