/*
 * Chooses a rival's next obstacle by a box search, a possible second one, and a filter keyed to
 * the behaviour's current step. Both searches fill the same _found buffer, which the filter then
 * reads.
 */
#include "game/character/enemy_step_target_finder.h"

#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "game/character/enemy.h"

namespace Gameplay::Character {

EnemyStepTargetFinder* EnemyStepTargetFinder::Initialize(Enemy* enemy) {
    controller = enemy;
    return this;
}

void EnemyStepTargetFinder::Search(const Engine::Vec3& centre) {
    if (const auto* finder = boxOverlapFinder.Get()) {
        finder->Find(centre, _found);
    } else {
        // Without a finder the old results must go, or Find would pick from an earlier search.
        _found.clear();
    }
}

void EnemyStepTargetFinder::Find() {
    Enemy* enemy = controller.Get();
    const EnemyObstaclesFilter* filter = obstaclesFilter.Get();
    EnemyBehaviourStepHolder* behaviour = enemy ? enemy->Behaviour() : nullptr;
    if (!enemy || !filter || !behaviour) {
        return;
    }
    const Engine::Vec3 ahead = enemy->GetNode().Position() + Engine::Vec3{0.0f, 0.0f, 1.0f} * distance;
    Search(Engine::Vec3{enemy->LineCenterX(), ahead.y, ahead.z});
    // With the rival at z 10 and distance 3 the first box sits at z 13; one tree caught at z 14
    // moves the second box to z 14.
    if (!_found.empty() && _found.size() <= 2) {
        const float rowZ = _found.front()->GetNode().Position().z;
        Search(Engine::Vec3{enemy->LineCenterX(), ahead.y, rowZ});
    }
    if (Obstacles::Obstacle* picked = filter->GetObstacle(_found, behaviour->CurrentStep())) {
        target = picked;
        InvokeFound(picked);
    }
}

void EnemyStepTargetFinder::Reflect(Engine::FieldVisitor& visitor) {
    TargetFinder::Reflect(visitor);
    visitor.Field("distance", distance);
    visitor.Field("boxOverlapFinder", boxOverlapFinder);
    visitor.Field("obstaclesFilter", obstaclesFilter);
}

} // namespace Gameplay::Character
