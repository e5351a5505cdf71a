#pragma once

#include "engine/core/ref.h"
#include "game/character/enemy_obstacles_filter.h"
#include "game/character/target_finder.h"
#include "game/utilities/finders/box_overlap_finder.h"

#include <vector>

namespace Gameplay::Character {

class Enemy;

// A rival's finder: looks at the row of trees `distance` ahead (world +z, whatever the rival's facing) on
// its lane's centre line and lets the rival's current pattern step pick one. A first search that catches
// one or two trees is taken to have clipped a row, and is repeated centred on the first tree's row; its
// result stands even when it finds fewer.
class EnemyStepTargetFinder : public TargetFinder {
public:
    // How far ahead of the rival the search box is centred; designer-set.
    float distance = 3.0f;
    Engine::AssetRef<Utilities::Finders::BoxOverlapFinder> boxOverlapFinder;
    // The rival; set by the rival at its creation, or by Initialize.
    Engine::Ref<Enemy> controller;
    Engine::Ref<EnemyObstaclesFilter> obstaclesFilter;

    // The trees of a search are a row or two: room for them is made with the finder, at load.
    EnemyStepTargetFinder() { _found.reserve(16); }

    EnemyStepTargetFinder* Initialize(Enemy* enemy);
    // With a tree picked: it becomes the target and Found is raised with it; otherwise nothing changes.
    void Find() override;

    // Designer fields: "distance", "boxOverlapFinder", "obstaclesFilter".
    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    void Search(const Engine::Vec3& centre);

    std::vector<Obstacles::Obstacle*> _found;
};

} // namespace Gameplay::Character
