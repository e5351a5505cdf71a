/*
 * Picks a rival's next tree in two passes: a view search chooses the tree to aim at, and a sphere
 * sweep towards it decides which tree is taken.
 */
#include "game/character/enemy_target_finder.h"

#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "game/character/enemy.h"
#include "game/character/unit_points.h"
#include "game/utilities/finders/in_view_finder.h"
#include "game/utilities/finders/sphere_cast_finder.h"

namespace Gameplay::Character {

using Obstacles::Obstacle;

void EnemyTargetFinder::Reflect(Engine::FieldVisitor& visitor) {
    TargetFinder::Reflect(visitor);
    visitor.Field("treesFinder", treesFinder);
    visitor.Field("directionFinder", directionFinder);
}

Enemy* EnemyTargetFinder::Controller() {
    if (!_controller) {
        // A failed lookup leaves the reference empty, so the next call tries again.
        _controller = GetNode().GetComponent<Enemy>();
    }
    return _controller.Get();
}

void EnemyTargetFinder::Find() {
    Enemy* enemy = Controller();
    const Utilities::Finders::InViewFinder* trees = treesFinder.Get();
    const Utilities::Finders::SphereCastFinder* sweep = directionFinder.Get();
    const UnitPoints* points = enemy ? enemy->Points() : nullptr;
    const Engine::Node* centre = points ? (*points)[UnitPointType::Center] : nullptr;
    if (!trees || !sweep || !centre) {
        return;
    }
    const Engine::Vec3 position = enemy->GetNode().Position();
    trees->FindWithClosestAngle(Engine::Vec3{enemy->LineCenterX(), position.y, position.z},
                                Engine::Vec3::Forward(), _byAngle);
    Obstacle* ahead = nullptr;
    // The entries run from the smallest angle up, so the first fit wins. With the rival at z 10, a
    // tree at 11.4 is passed over and one at 11.5 qualifies.
    for (const auto& [angle, tree] : _byAngle) {
        if (tree->BelongsTo() != Obstacles::ObstacleAffiliation::Player &&
            tree->Position().z - position.z >= MinAhead) {
            ahead = tree;
            break;
        }
    }
    if (!ahead) {
        return;
    }
    if (Obstacle* met = sweep->Find<Obstacle>(centre->Position(), ahead->GetNode())) {
        // Stored before the event, so a handler that reads the target sees the new tree. The lane
        // and distance tests covered the tree aimed at, not this one.
        target = met;
        InvokeFound(met);
    }
}

} // namespace Gameplay::Character
