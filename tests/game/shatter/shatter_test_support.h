/*
 * Builds the scene that shatter tests run in. The constructor registers the shatter types, turns
 * gravity off and adds a coroutine runner, so a test can spawn shatters straight away.
 * MakeShatterTemplate gives a root with three kinematic cubes in distinct poses, and the two
 * static helpers read a shatter's pieces back, so a test can compare a flown and returned copy
 * with the template.
 */
#pragma once
// The shatter tests' scene: the pool scene with gravity off unless a test wants it, a routine runner, and
// a shatter template of three kinematic cubes.

#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/effects/shatter.h"
#include "game/effects/shatter_types.h"
#include "game/pool/pool_test_support.h"
#include "game/utilities/coroutine_runner.h"

#include "engine/physics/physics_world.h"

#include <string>
#include <vector>

namespace ShatterTest {

using Packages::Explosion::Shatter;

class ShatterScene : public PoolTest::PoolScene {
protected:
    ShatterScene() {
        Packages::Explosion::RegisterShatterTypes(Engine::TypeRegistry::Shared());
        World().SetGravity(Engine::Vec3::Zero());
        GetScene().CreateNode("Runner")->AddComponent<Utilities::CoroutineRunner>();
    }
    Engine::PhysicsWorld& World() { return GetScene().Service<Engine::PhysicsWorld>(); }

    // Pieces at local (-1, 0, 0), (0, 1, 0) and (1, 0, 0), the middle one turned 30° about y.
    Shatter* MakeShatterTemplate(std::string name = "Brick") {
        Engine::Node* root = GetScene().CreateNodeForBuild(std::move(name));
        auto* shatter = root->AddComponent<Shatter>();
        const Engine::Vec3 places[] = {{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}};
        for (int i = 0; i < 3; ++i) {
            Engine::Node* piece = GetScene().CreateNodeForBuild("Piece" + std::to_string(i), root);
            piece->SetLocalPosition(places[i]);
            // One piece is turned so that a test can see rotation restored as well as position.
            if (i == 1) {
                piece->SetLocalRotation(Engine::Quat::Euler(0, 30, 0));
            }
            piece->AddComponent<Engine::BoxCollider>(Engine::Vec3{0.5f, 0.5f, 0.5f});
            piece->AddComponent<Engine::Renderer>();
            auto* body = piece->AddComponent<Engine::Rigidbody>();
            body->SetIsKinematic(true);
            // The parts keep the order of places, so Parts()[1] is the turned piece and Parts()[2]
            // the one at (1, 0, 0).
            shatter->parts.emplace_back(body);
        }
        return shatter;
    }

    static std::vector<Engine::Vec3> LocalPositions(const Shatter& shatter) {
        std::vector<Engine::Vec3> positions;
        for (const auto& part : shatter.Parts()) {
            positions.push_back(part->GetNode().LocalPosition());
        }
        return positions;
    }
    // Compares with exact zero: a piece that is merely slow still fails. A shatter without parts
    // passes.
    static bool AllKinematicAtRest(const Shatter& shatter) {
        for (const auto& part : shatter.Parts()) {
            if (!part->IsKinematic() || part->Velocity() != Engine::Vec3::Zero() ||
                part->AngularVelocity() != Engine::Vec3::Zero()) {
                return false;
            }
        }
        return true;
    }
};

} // namespace ShatterTest
