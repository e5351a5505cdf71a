/*
 * Adds a rival's finder, walking and behaviour pattern to the common racer. Each override runs the
 * Unit version first and then brings its own parts into line. The parts are looked up once in
 * OnCreate, so LoadBehaviour, Place and Reset have an effect on them only after creation.
 */
#include "game/character/enemy.h"

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/character/enemy_behaviour_step_holder.h"
#include "game/character/enemy_move_controller.h"
#include "game/character/enemy_step_target_finder.h"
#include "game/fsm/state_machine_hash.h"

namespace Gameplay::Character {

void Enemy::OnCreate() {
    Unit::OnCreate();
    Engine::Node& node = GetNode();
    if (auto* finder = node.GetComponent<EnemyStepTargetFinder>()) {
        // The finder is tied to this rival before use, and the handle kept is the one Initialize
        // returns.
        _targetFinder = finder->Initialize(this);
    }
    _moveController = node.GetComponent<EnemyMoveController>();
    _behaviour = node.GetComponent<EnemyBehaviourStepHolder>();
}

void Enemy::LoadBehaviour(EnemyBehaviourAiPattern* behaviour, Unit* player, bool waitForPlayer) {
    if (auto* holder = _behaviour.Get()) {
        holder->Load(behaviour, player, waitForPlayer);
    } else {
        // Without a holder the pattern is dropped and only the log tells; the rival itself stays
        // in the race.
        Engine::Log::Error("Enemy '" + GetNode().Name() +
                           "': no EnemyBehaviourStepHolder to take its pattern");
    }
}

void Enemy::Place(const Engine::Vec3& position) {
    Unit::Place(position);
    if (auto* mover = _moveController.Get()) {
        mover->Warp(position);
    }
}

void Enemy::Deactivate() {
    Unit::Deactivate();
    SetStateTrigger(Internal::FSM::Scripts::StateMachineHash::Win);
}

void Enemy::Reset() {
    Unit::Reset();
    if (auto* holder = _behaviour.Get()) {
        holder->Reset();
    }
    if (auto* finder = _targetFinder.Get()) {
        finder->Reset();
    }
}

} // namespace Gameplay::Character
