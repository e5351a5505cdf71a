#pragma once

#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/routine/routine.h"
#include "game/character/enemy_state_machine_state.h"

namespace Gameplay::Obstacles {
class Obstacle;
}

namespace Gameplay::Character {

// "Attack": the rival swings at its finder's target. Each impact of the model's swing deals one hit
// (critical by the current step's chance, never the first on a tree); each end of swing lowers the
// model's "Attack" and, while the tree stays in reach, raises it again after the step's pause. The hit
// that fells the tree loses the target, and after the step's pause after a destruction "Move" is set.
// Both pauses run on the shared routine runner and outlive the state: a pause that ends after the race
// has moved on still does its last step, which is why the rivals' graph takes "Move" only from the
// start and attack states.
class EnemyAttackState : public EnemyStateMachineState {
public:
    // How far the ray that places a blow on the trunk reaches from the rival.
    static constexpr float HitRayLength = 3.0f;

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    // Move, once its tree is down.
    std::span<const int32_t> TriggersItSets() const override;
    void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
    // A disabled or discarded animator leaves the state without an exit: let go of the rival's events.
    void OnAnimatorDisable(Engine::Animator& animator) override;
    void OnBehaviourDestroy(Engine::Animator& animator) override;

private:
    void Subscribe();
    void Unsubscribe();
    void StartAttack() const;
    void StopAttack() const;
    void DealDamage();
    void AttackFinished();
    void TargetLost(Obstacles::Obstacle* obstacle);
    // Where the blow lands: the trunk's surface along the swing, or the hit point when the ray misses.
    Engine::Vec3 HitPosition() const;
    // Runs the pause on the shared runner (on the rival when the scene has none, with a logged error).
    void RunPause(Engine::Routine routine) const;

    static Engine::Routine WaitForNextHit(Engine::Ref<EnemyAttackState> state, float delay);
    static Engine::Routine WaitForSwitchToMoveState(Engine::Ref<EnemyAttackState> state, float delay);
};

} // namespace Gameplay::Character
