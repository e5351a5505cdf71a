/*
 * Checks small helpers that change one component of a body's position or velocity, or of a
 * rectangle's position or size, and leave the others as they were. Each test starts from distinct
 * values per component, so a helper that writes to the wrong one is noticed. For bodies the moment
 * of the change matters too: a requested move is applied by the physics step, whereas a placed
 * position or a velocity can be read back at once.
 */
#include "game/utilities/rect_transform_extension.h"
#include "game/utilities/rigidbody_extension.h"

#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/rect_transform.h"
#include "test_scene.h"

namespace {

using Extensions::RectTransformExtension;
using Extensions::RigidbodyExtension;

class BodyAndRectExtensions : public TestSupport::SceneTest {
protected:
    // Gravity is off so that a frame changes the body only through what the test asks for. The
    // start (1, 2, 3) gives each axis its own value.
    Engine::Rigidbody* MakeBody(bool kinematic) {
        Engine::Node* node = GetScene().CreateNode("body");
        node->SetPosition({1, 2, 3});
        node->AddComponent<Engine::SphereCollider>(0.5f);
        auto* body = node->AddComponent<Engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetIsKinematic(kinematic);
        return body;
    }
};

TEST_F(BodyAndRectExtensions, RigidbodyHelpersReplaceOneComponentOnly) {
    Engine::Rigidbody* kinematic = MakeBody(true);
    RigidbodyExtension::MovePositionX(*kinematic, 7.0f);
    EXPECT_FLOAT_EQ(kinematic->GetNode().Position().x, 1.0f) << "a requested move waits for the step";
    Frame();
    EXPECT_FLOAT_EQ(kinematic->GetNode().Position().x, 7.0f);
    EXPECT_FLOAT_EQ(kinematic->GetNode().Position().y, 2.0f);

    RigidbodyExtension::SetZ(*kinematic, -4.0f);
    EXPECT_FLOAT_EQ(kinematic->GetNode().Position().z, -4.0f) << "placing is immediate";
    EXPECT_FLOAT_EQ(kinematic->GetNode().Position().x, 7.0f);

    Engine::Rigidbody* dynamic = MakeBody(false);
    dynamic->SetVelocity({1, 2, 3});
    // Read back without a frame in between, so the result (1, -5, 3) comes from the helper alone
    // and not from a simulation step.
    RigidbodyExtension::SetVelocityY(*dynamic, -5.0f);
    const Engine::Vec3 velocity = dynamic->Velocity();
    EXPECT_FLOAT_EQ(velocity.x, 1.0f);
    EXPECT_FLOAT_EQ(velocity.y, -5.0f);
    EXPECT_FLOAT_EQ(velocity.z, 3.0f);
}

TEST_F(BodyAndRectExtensions, RectHelpersReplaceOneComponentOnly) {
    auto& rect = Engine::RectTransform::Of(*GetScene().CreateNode("bar"));
    rect.SetAnchoredPosition({10, 20});
    rect.SetSizeDelta({30, 40});
    RectTransformExtension::SetAnchoredX(rect, -1);
    RectTransformExtension::SetAnchoredY(rect, -2);
    RectTransformExtension::SetSizeDeltaX(rect, 5);
    // The size is checked while only its x has been replaced: (30, 40) has become (5, 40). The y
    // value follows in a separate step.
    EXPECT_EQ(rect.AnchoredPosition(), (Engine::Vec2{-1, -2}));
    EXPECT_EQ(rect.SizeDelta(), (Engine::Vec2{5, 40}));
    RectTransformExtension::SetSizeDeltaY(rect, 6);
    EXPECT_EQ(rect.SizeDelta(), (Engine::Vec2{5, 6}));
}

} // namespace
