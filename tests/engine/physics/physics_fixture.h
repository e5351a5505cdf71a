/*
 * Shared base for the physics tests: it builds nodes with colliders and bodies in the test scene
 * and records the contacts they report. A test makes its objects through the helpers, attaches
 * recorders where it wants reports, steps the scene and then reads the log. The recorders write to
 * a string list owned by the fixture, so the scene holding them has to be destroyed before that
 * list.
 */
#pragma once

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/node.h"
#include "engine/time/time.h"
#include "test_scene.h"

#include <string>
#include <vector>

namespace PhysicsTests {

// Compares each axis separately with an absolute tolerance, so a failure shows which one is off.
// The checks do not stop the test.
inline void ExpectNear(const Engine::Vec3& actual, const Engine::Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Writes every contact report it receives to a shared log as "<node>:<kind>:<other node>", and notes
// whether it came inside a physics step.
struct ContactRecorder : Engine::Component {
    explicit ContactRecorder(std::vector<std::string>* log) : log(log) {}

    void OnTriggerEnter(Engine::Collider& other) override { Record("enter", other); }
    void OnTriggerExit(Engine::Collider& other) override { Record("exit", other); }
    void OnCollisionEnter(const Engine::Collision& collision) override {
        Record("collision", *collision.collider);
        // The report is copied, so tests can inspect it after the callback has returned.
        collisions.push_back(collision);
    }

    void Record(const char* kind, Engine::Collider& other) {
        log->push_back(GetNode().Name() + ":" + kind + ":" + other.GetNode().Name());
        // With no current Time the report counts as outside a step too. The flag is never cleared,
        // so one stray report is enough to leave it set.
        if (!Engine::Time::Current() || !Engine::Time::Current()->InFixedStep()) {
            outsideStep = true;
        }
    }

    // Not owned. It must outlive the recorder, because reports can still arrive during scene
    // teardown.
    std::vector<std::string>* log;
    std::vector<Engine::Collision> collisions;
    bool outsideStep = false;
};

class PhysicsTest : public TestSupport::SceneTest {
protected:
    ~PhysicsTest() override {
        // This class's members are destroyed before its base, and the scene belongs to the base.
        // Without the reset, late reports would write to a list that no longer exists.
        _scene.reset(); // its teardown reports exits to recorders that write to `log`
    }

    Engine::Node* MakeNode(const std::string& name, const Engine::Vec3& position,
                           Engine::Node* parent = nullptr) {
        Engine::Node* node = GetScene().CreateNode(name, parent);
        node->SetPosition(position);
        return node;
    }
    Engine::BoxCollider* MakeBox(const std::string& name, const Engine::Vec3& position,
                                 const Engine::Vec3& size, bool trigger = false) {
        // No Rigidbody is added, so the box stays where it is placed as fixed scenery.
        auto* box = MakeNode(name, position)->AddComponent<Engine::BoxCollider>(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    Engine::Rigidbody* MakeBody(const std::string& name, const Engine::Vec3& position, float radius,
                                bool kinematic) {
        Engine::Node* node = MakeNode(name, position);
        // The sphere goes on before the Rigidbody, so the body has a shape from the start. The
        // kinematic choice follows through the setter.
        node->AddComponent<Engine::SphereCollider>(radius);
        auto* body = node->AddComponent<Engine::Rigidbody>();
        body->SetIsKinematic(kinematic);
        return body;
    }
    // Recorders made here share one log, so entries from different nodes stay in the order they
    // arrived.
    ContactRecorder* Record(Engine::Node* node) { return node->AddComponent<ContactRecorder>(&log); }
    Engine::PhysicsWorld& World() { return GetScene().Service<Engine::PhysicsWorld>(); }

    std::vector<std::string> log;
};

} // namespace PhysicsTests
