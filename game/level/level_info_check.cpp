#include "engine/content/content_check.h"
#include "engine/core/bounds.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "game/character/health.h"
#include "game/level/level_info.h"
#include "game/obstacles/obstacle.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace Level {

namespace {

// A racer's body stands this high off its spawn point: a finish trigger has to reach into it.
constexpr float kRacerReach = 1.0f;

std::string Metres(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

bool OverXZ(const Engine::Bounds& ground, const Engine::Vec3& point) {
    const Engine::Vec3 low = ground.Min();
    const Engine::Vec3 high = ground.Max();
    return point.x >= low.x && point.x <= high.x && point.z >= low.z && point.z <= high.z;
}

// The level's solid colliders by what they are to the racers, in world space: the ground its navigation
// surface walks on, the lane walls it treats as blocking, and what each tree blocks while it stands (its
// own solids and the cut it makes in the navigation mesh), in the order of `trees`. One pass over the
// level's colliders.
struct Solids {
    std::vector<Engine::Bounds> ground;
    std::vector<Engine::Bounds> walls;
    std::vector<Engine::Bounds> trees;
};

Solids SolidsOf(const Engine::Node& root, const Engine::NavMeshSurface& surface,
                const std::vector<Gameplay::Obstacles::Obstacle*>& trees) {
    Solids solids;
    std::unordered_map<const Engine::Node*, size_t> treeAt;
    std::vector<bool> started(trees.size(), false);
    solids.trees.resize(trees.size());
    const auto add = [&](size_t tree, const Engine::Bounds& part) {
        if (started[tree]) {
            solids.trees[tree].Encapsulate(part);
        } else {
            solids.trees[tree] = part;
            started[tree] = true;
        }
    };
    for (size_t i = 0; i < trees.size(); ++i) {
        const Engine::Node& node = trees[i]->GetNode();
        treeAt.emplace(&node, i);
        if (const auto* cut = node.GetComponentInChildren<Engine::NavMeshObstacle>(true)) {
            add(i, cut->WorldBounds());
        }
    }
    for (const Engine::Collider* collider : root.GetComponentsInChildren<Engine::Collider>(true)) {
        if (collider->IsTrigger()) {
            continue;
        }
        const uint32_t layer = 1u << collider->GetNode().Layer();
        auto tree = treeAt.end();
        for (const Engine::Node* step = &collider->GetNode(); step && tree == treeAt.end();
             step = step->Parent()) {
            tree = treeAt.find(step);
        }
        if ((surface.layerMask & layer) != 0) {
            solids.ground.push_back(collider->Bounds());
        }
        if (tree != treeAt.end()) {
            add(tree->second, collider->Bounds());
        } else if ((surface.blockingLayerMask & layer) != 0) {
            solids.walls.push_back(collider->Bounds());
        }
    }
    for (size_t i = 0; i < trees.size(); ++i) {
        if (!started[i]) {
            solids.trees[i] = {trees[i]->GetNode().Position(), {}};
        }
    }
    return solids;
}

// A tree stands in its own lane, which only that lane's racer chops: a trunk (or the cut it makes in the
// navigation mesh) reaching past a lane wall into the next lane would block racers who can never fell
// it, and one over a spawn point would hold a racer inside it. The walls are the solids the level's
// navigation surface treats as blocking; a tree may lean into a wall, not through it.
bool CheckTreeInItsLane(const Gameplay::Obstacles::Obstacle& tree, const Engine::Bounds& foot,
                        const std::vector<Engine::Bounds>& walls,
                        const std::vector<Engine::Ref<Engine::Node>>& spawnPoints,
                        Engine::ContentCheck& check) {
    const float x = tree.GetNode().Position().x;
    float leftFace = -std::numeric_limits<float>::infinity();
    float rightFace = std::numeric_limits<float>::infinity();
    float leftLimit = leftFace;
    float rightLimit = rightFace;
    for (const Engine::Bounds& wall : walls) {
        if (wall.Max().z < foot.Min().z || wall.Min().z > foot.Max().z) {
            continue;
        }
        if (wall.Max().x <= x && wall.Max().x > leftFace) {
            leftFace = wall.Max().x;
            leftLimit = wall.Min().x;
        } else if (wall.Min().x >= x && wall.Min().x < rightFace) {
            rightFace = wall.Min().x;
            rightLimit = wall.Max().x;
        }
    }
    // Only a refusal spells the tree out.
    const auto what = [&] {
        return "the tree '" + tree.GetNode().Path() + "' (from x = " + Metres(foot.Min().x) + " to " +
               Metres(foot.Max().x) + ", z = " + Metres(foot.Min().z) + " to " + Metres(foot.Max().z) +
               " with its scale)";
    };
    if (foot.Min().x < leftLimit || foot.Max().x > rightLimit) {
        check.FailOn(tree, "collider",
                     what() + " reaches through the lane wall at x = " +
                         Metres(foot.Min().x < leftLimit ? leftLimit : rightLimit) +
                         " into the next lane, whose racer cannot fell it");
        return false;
    }
    for (size_t i = 0; i < spawnPoints.size(); ++i) {
        const Engine::Node* spawn = spawnPoints[i].Get();
        if (spawn && OverXZ(foot, spawn->Position())) {
            check.FailOn(tree, "collider",
                         what() + " covers spawn point " + std::to_string(i) +
                             ": that racer would start inside it");
            return false;
        }
    }
    return true;
}

} // namespace

// A level the game can play to its end: the racers start somewhere, run along +z from the start point to
// a finish they can reach, and cross its trigger. Checked on the level template, where every reference
// points into the level itself.
void LevelInfo::CheckContent(Engine::ContentCheck& check) const {
    if (spawnPoints.empty()) {
        check.Fail("spawnPoints", "a level needs a spawn point for every racer; the list is empty");
        return;
    }
    for (size_t i = 0; i < spawnPoints.size(); ++i) {
        const Engine::Node* point = spawnPoints[i].Get();
        if (!point) {
            check.Fail("spawnPoints/" + std::to_string(i), "a spawn point is a node of the level, not null");
            return;
        }
        for (size_t j = 0; j < i; ++j) {
            if (spawnPoints[j].Get() == point) {
                check.Fail("spawnPoints/" + std::to_string(i), "the same spawn point as entry " +
                                                                   std::to_string(j) +
                                                                   ": two racers would start on one spot");
                return;
            }
        }
    }
    const Engine::Node* start = startPoint.Get();
    const Engine::Node* finish = finishPoint.Get();
    const Level::FinishTrigger* trigger = finishTrigger.Get();
    if (!start || !finish || !trigger) {
        return; // refused at the field already (required references)
    }
    const float startZ = start->Position().z;
    if (finish->Position().z <= startZ) {
        check.Fail("finishPoint", "the finish (z = " + Metres(finish->Position().z) +
                                      ") is not ahead of the start point (z = " + Metres(startZ) +
                                      "): the racers run towards +z");
        return;
    }
    const auto* triggerCollider = trigger->GetNode().GetComponent<Engine::Collider>();
    if (!triggerCollider || !triggerCollider->IsTrigger()) {
        check.Fail("finishTrigger", "the finish trigger's node needs a trigger collider (isTrigger) for the "
                                    "racers to cross");
        return;
    }
    const Engine::Bounds triggerBox = triggerCollider->Bounds();
    // Wholly ahead: racers already inside it when the race starts never enter it.
    if (triggerBox.Min().z <= startZ) {
        check.Fail("finishTrigger", "the finish trigger (from z = " + Metres(triggerBox.Min().z) +
                                        ") is not wholly ahead of the start point (z = " + Metres(startZ) +
                                        ")");
        return;
    }
    for (size_t i = 0; i < spawnPoints.size(); ++i) {
        const Engine::Vec3 spawn = spawnPoints[i]->Position();
        const bool acrossLane = spawn.x >= triggerBox.Min().x && spawn.x <= triggerBox.Max().x;
        const bool atHeight = triggerBox.Max().y >= spawn.y && triggerBox.Min().y <= spawn.y + kRacerReach;
        if (!acrossLane || !atHeight) {
            check.Fail("finishTrigger", "the finish trigger does not cross the lane of spawn point " +
                                            std::to_string(i) + " (x = " + Metres(spawn.x) +
                                            ", y = " + Metres(spawn.y) + "): that racer could never finish");
            return;
        }
    }
    // A tree that cannot be felled blocks its lane for ever.
    const auto trees = GetNode().GetComponentsInChildren<Gameplay::Obstacles::Obstacle>(true);
    for (const auto* obstacle : trees) {
        const auto* health = obstacle->GetNode().GetComponent<Gameplay::Character::Health>();
        if (health && health->Immortal()) {
            check.FailOn(*health, "immortal",
                         "the tree '" + obstacle->GetNode().Path() +
                             "' can never be felled and would block its lane for ever");
            return;
        }
    }
    const auto* surface = GetNode().GetComponent<Engine::NavMeshSurface>();
    if (!surface) {
        return; // no navigation surface: nothing to say where the racers can walk
    }
    const Solids solids = SolidsOf(GetNode(), *surface, trees);
    for (size_t i = 0; i < trees.size(); ++i) {
        if (!CheckTreeInItsLane(*trees[i], solids.trees[i], solids.walls, spawnPoints, check)) {
            return;
        }
    }
    const std::vector<Engine::Bounds>& ground = solids.ground;
    if (ground.empty()) {
        return;
    }
    const auto reachable = [&](const Engine::Vec3& point) {
        return std::any_of(ground.begin(), ground.end(),
                           [&](const Engine::Bounds& box) { return OverXZ(box, point); });
    };
    if (!reachable(finish->Position())) {
        check.Fail("finishPoint",
                   "the finish (x = " + Metres(finish->Position().x) +
                       ", z = " + Metres(finish->Position().z) +
                       ") is not over the level's walkable ground: the racers cannot reach it");
        return;
    }
    const Engine::Vec3 triggerNear{triggerBox.center.x, triggerBox.center.y, triggerBox.Min().z};
    if (!reachable(triggerNear)) {
        check.Fail("finishTrigger",
                   "the finish trigger (from z = " + Metres(triggerBox.Min().z) +
                       ") is not over the level's walkable ground: the racers cannot reach it");
    }
}

} // namespace Level
