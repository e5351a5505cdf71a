#include "engine/physics/physics_baseline.h"
#include "physics_fixture.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::BoxCollider;
using Engine::Node;
using Engine::Rigidbody;
using Engine::Scene;
using Engine::Vec3;

struct Played {
    std::vector<std::string> log;
    std::vector<float> placements; // every body's position and rotation after every frame
    std::vector<int> pairs;        // Bullet's broadphase pairs in its order, after every frame
};

// A course in small: a ground, a row of static posts overlapping their neighbours (pairs of statics that
// never need a narrowphase), triggers between them, a pile of dynamic boxes (islands of several bodies), a
// kinematic sweeper, and the events that change the pair array: a static moved into a trigger, posts
// destroyed, a layer change, a body turned kinematic.
Played Play(bool fullPasses) {
    Played played;
    auto scene = std::make_unique<Scene>();
    auto& world = scene->Service<Engine::PhysicsWorld>();
    Engine::PhysicsBaseline::UseFullPasses(world, fullPasses);
    world.SetLayerCollision(3, 4, false);
    auto node = [&](const std::string& name, const Vec3& position) {
        Node* made = scene->CreateNode(name);
        made->SetPosition(position);
        return made;
    };
    auto record = [&](Node* of) { of->AddComponent<PhysicsTests::ContactRecorder>(&played.log); };

    // The sweeper and a gate it starts in come first, so their pair sits at the front of Bullet's pair
    // array, where the clean-up reaches it only after wrapping around the end.
    Node* sweeperNode = node("sweeper", {0, 1, -2});
    sweeperNode->AddComponent<Engine::SphereCollider>(0.5f);
    Rigidbody* sweeper = sweeperNode->AddComponent<Rigidbody>();
    sweeper->SetIsKinematic(true);
    record(sweeperNode);
    node("gate", {0, 1, -2})->AddComponent<BoxCollider>(Vec3{2, 2, 0.5f});
    scene->Tick(0.02f);

    node("ground", {0, -0.5f, 0})->AddComponent<BoxCollider>(Vec3{60, 1, 60});
    std::vector<Node*> posts;
    for (int i = 0; i < 40; ++i) {
        posts.push_back(node("post" + std::to_string(i), {i % 2 ? 0.9f : -0.9f, 1, i * 0.8f}));
        posts.back()->AddComponent<BoxCollider>(Vec3{1.2f, 2, 1.0f});
        if (i % 5 == 0) {
            Node* trigger = node("trigger" + std::to_string(i), {0, 1, i * 0.8f + 0.4f});
            trigger->AddComponent<BoxCollider>(Vec3{3, 3, 0.6f})->SetIsTrigger(true);
            record(trigger);
        }
    }
    std::vector<Rigidbody*> bodies;
    for (int j = 0; j < 6; ++j) {
        Node* box = node("box" + std::to_string(j), {0.12f * j, 2.5f + 1.05f * j, 4.0f + 0.1f * j});
        box->AddComponent<BoxCollider>(Vec3{0.8f, 0.8f, 0.8f});
        bodies.push_back(box->AddComponent<Rigidbody>());
        record(box);
    }
    bodies.push_back(sweeper);
    Node* mover = node("mover", {8, 1, 10});
    mover->AddComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
    record(mover);
    Node* secondMover = node("secondMover", {-8, 1, 10});
    secondMover->AddComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});

    for (int frame = 0; frame < 320; ++frame) {
        // Along the row and back, so pairs with posts keep being made and dropped all along the array.
        const float along = frame < 220 ? 0.15f : -0.3f;
        sweeper->MovePosition(sweeperNode->Position() +
                              Vec3{0.02f * static_cast<float>(frame % 7 - 3), 0, along});
        if (frame == 30) {
            // Both into trigger20 in one frame: the order they are placed in is the order of their pairs.
            secondMover->SetPosition({0.3f, 1, 16.4f});
            mover->SetPosition({0, 1, 16.4f});
        }
        if (frame == 50) {
            for (int i = 3; i < 40; i += 7) {
                scene->Destroy(posts[static_cast<size_t>(i)]);
            }
        }
        if (frame == 70) {
            bodies[2]->GetNode().SetLayer(3);
            posts[11]->SetLayer(4);
        }
        if (frame == 90) {
            bodies[4]->SetIsKinematic(true);
        }
        if (frame == 110) {
            mover->SetPosition({8, 1, 10});
        }
        scene->Tick(0.02f);
        const std::vector<int> pairs = Engine::PhysicsBaseline::BroadphasePairs(world);
        played.pairs.push_back(-1);
        played.pairs.insert(played.pairs.end(), pairs.begin(), pairs.end());
        for (const Rigidbody* body : bodies) {
            const Vec3 position = body->GetNode().Position();
            const Engine::Quat rotation = body->GetNode().Rotation();
            played.placements.insert(played.placements.end(), {position.x, position.y, position.z, rotation.x,
                                                               rotation.y, rotation.z, rotation.w});
        }
    }
    scene.reset(); // its teardown reports the last exits into the log
    return played;
}

TEST(StepPasses, WalkingOnlyWhatCanMoveSimulatesBitForBitLikeBulletsFullPasses) {
    const Played full = Play(true);
    const Played lean = Play(false);
    ASSERT_EQ(full.placements.size(), lean.placements.size());
    EXPECT_EQ(
        std::memcmp(full.placements.data(), lean.placements.data(), full.placements.size() * sizeof(float)),
        0);
    EXPECT_EQ(full.log, lean.log);
    EXPECT_TRUE(full.pairs == lean.pairs) << "Bullet's pair array differs";

    // The course did what it is for: the pile and the sweeper met posts and triggers, and the moved static
    // entered a trigger of its own.
    auto logged = [&](const std::string& line) {
        return std::find(lean.log.begin(), lean.log.end(), line) != lean.log.end();
    };
    EXPECT_TRUE(logged("mover:enter:trigger20"));
    EXPECT_TRUE(logged("sweeper:enter:trigger0"));
    EXPECT_TRUE(logged("box0:collision:box1"));
}

} // namespace
