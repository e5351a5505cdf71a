#pragma once

#include "engine/core/ref.h"
#include "game/character/enemy_behaviour_ai_pattern.h"
#include "game/character/enemy_behaviour_step_holder.h"
#include "game/character/enemy_move_controller.h"
#include "game/character/enemy_step_target_finder.h"
#include "game/character/unit.h"

namespace Gameplay::Character {

// A rival racer: its decisions come from a behaviour pattern, its walking from the navigation mesh. Its
// finder, walking and pattern holder are found on its root node at creation.
class Enemy : public Unit {
public:
    EnemyStepTargetFinder* TargetFinder() const { return _targetFinder.Get(); }
    EnemyMoveController* MoveController() const { return _moveController.Get(); }
    EnemyBehaviourStepHolder* Behaviour() const { return _behaviour.Get(); }

    void OnCreate() override;
    // The pattern of the level in play, the player whose progress it may wait for.
    void LoadBehaviour(EnemyBehaviourAiPattern* behaviour, Unit* player, bool waitForPlayer);
    // The racer's placing, then its agent warped to the same point.
    void Place(const Engine::Vec3& position) override;
    // "Win": the race is over for a rival whatever its result; the result triggers follow when a winner
    // is shown.
    void Deactivate() override;
    // The racer's reset, then back to the pattern's first step with no target.
    void Reset() override;

private:
    Engine::Ref<EnemyStepTargetFinder> _targetFinder;
    Engine::Ref<EnemyMoveController> _moveController;
    Engine::Ref<EnemyBehaviourStepHolder> _behaviour;
};

} // namespace Gameplay::Character
