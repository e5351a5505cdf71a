/*
 * These states act on the rival's model once, on entry, and in one case on its navigation agent
 * too. Every handler runs the base handler first, then reaches the model or agent through a
 * null-checked helper, so a rival lacking that part just skips the step. The states hold no data
 * of their own. The one paired action is the agent's: off when victory begins, on again when it
 * ends.
 */
#include "game/character/enemy_simple_states.h"

#include "game/character/animator_hash.h"
#include "game/character/enemy.h"
#include "game/navigation/nav_mesh_move_controller.h"

namespace Gameplay::Character {

namespace {

PlayerAnimationController* ModelOf(const EnemyStateMachineState& state) {
    const Enemy* enemy = state.Controller();
    return enemy ? enemy->Animation() : nullptr;
}

// Follows rival, move controller, nav-mesh controller and agent, giving null at the first missing
// link, so callers test a single pointer.
Engine::NavMeshAgent* AgentOf(const EnemyStateMachineState& state) {
    const Enemy* enemy = state.Controller();
    const EnemyMoveController* mover = enemy ? enemy->MoveController() : nullptr;
    const auto* navMesh = mover ? mover->NavMesh() : nullptr;
    return navMesh ? navMesh->Agent() : nullptr;
}

} // namespace

void StartEnemyState::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                                   int layerIndex) {
    EnemyStateMachineState::OnStateEnter(animator, stateInfo, layerIndex);
    if (auto* model = ModelOf(*this)) {
        model->StartMove();
    }
}

void EnemyVictoryState::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                                     int layerIndex) {
    EnemyStateMachineState::OnStateEnter(animator, stateInfo, layerIndex);
    if (auto* model = ModelOf(*this)) {
        model->StartMove();
    }
    if (auto* agent = AgentOf(*this)) {
        agent->SetEnabled(false);
    }
}

void EnemyVictoryState::OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                                    int layerIndex) {
    EnemyStateMachineState::OnStateExit(animator, stateInfo, layerIndex);
    if (auto* agent = AgentOf(*this)) {
        // The agent's earlier setting is not remembered: one that was already off when victory
        // began comes out of it switched on.
        agent->SetEnabled(true);
    }
}

void EnemyLoseState::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                                  int layerIndex) {
    EnemyStateMachineState::OnStateEnter(animator, stateInfo, layerIndex);
    if (auto* model = ModelOf(*this)) {
        model->SetTrigger(AnimatorHash::Lose, true);
    }
}

void EnemyIdleState::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                                  int layerIndex) {
    EnemyStateMachineState::OnStateEnter(animator, stateInfo, layerIndex);
    if (auto* model = ModelOf(*this)) {
        model->Reset();
    }
}

} // namespace Gameplay::Character
