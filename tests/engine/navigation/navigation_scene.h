#pragma once

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/box_collider.h"
#include "test_scene.h"

#include <functional>
#include <string>
#include <vector>

namespace NavigationTests {

using namespace Engine;

// A box collider of a level: where its node stands, how it is turned and its size.
struct Slab {
    Vec3 position;
    Vec3 size;
    Quat rotation = Quat::Identity();
};

// A 1-unit thick ground slab whose top lies at y = top, centred at (x, z).
inline Slab Ground(float x, float z, float width, float length, float top = 0.0f) {
    return {{x, top - 0.5f, z}, {width, 1.0f, length}};
}

// Scenes with a level (a node with a surface over some ground), trees carving it and agents on it.
class NavigationTest : public TestSupport::SceneTest {
protected:
    // A level node with a surface over box colliders, built like a loaded level copy: its subtree goes
    // live at once when complete is set.
    Node* MakeLevel(const std::vector<Slab>& ground, const std::string& name = "Level",
                    bool complete = true) {
        Node* level = GetScene().CreateNodeForBuild(name);
        level->AddComponent<NavMeshSurface>();
        for (const Slab& slab : ground) {
            AddSlab(level, slab);
        }
        if (complete) {
            GetScene().CompleteBuild(level);
        }
        return level;
    }
    BoxCollider* AddSlab(Node* level, const Slab& slab, const std::string& name = "Ground") {
        Node* node = GetScene().CreateNode(name, level);
        node->SetPositionAndRotation(slab.position, slab.rotation);
        return node->AddComponent<BoxCollider>(slab.size);
    }
    static NavMeshSurface* SurfaceOf(Node* level) { return level->GetComponent<NavMeshSurface>(); }

    NavMeshObstacle* AddTree(Node* parent, const Vec3& position, float radius = 0.5f) {
        Node* tree = GetScene().CreateNode("Tree", parent);
        tree->SetPosition(position);
        auto* obstacle = tree->AddComponent<NavMeshObstacle>();
        obstacle->SetRadius(radius);
        obstacle->SetHeight(3.0f);
        obstacle->SetCenter({0, 1.5f, 0});
        return obstacle;
    }

    NavMeshAgent* AddAgent(const Vec3& position, float stoppingDistance = 0.0f,
                           const std::string& name = "Rival") {
        Node* node = GetScene().CreateNode(name);
        node->SetPosition(position);
        auto* agent = node->AddComponent<NavMeshAgent>();
        agent->stoppingDistance = stoppingDistance;
        return agent;
    }

    NavigationWorld& World() { return GetScene().Service<NavigationWorld>(); }

    // Whether any mesh point lies within `reach` of the point.
    bool MeshNear(const Vec3& point, float reach = 0.2f) {
        NavMeshHit hit;
        return NavMesh::SamplePosition(point, reach, hit);
    }

    // Runs frames until the condition holds (checked before each frame); the number run, or -1.
    int FramesUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
        for (int frame = 0; frame <= maxFrames; ++frame) {
            if (condition()) {
                return frame;
            }
            Frame();
        }
        return -1;
    }
};

} // namespace NavigationTests
