#pragma once

#include "engine/core/vector3.h"
#include "game/character/enemy_state_machine_state.h"

namespace Gameplay::Obstacles {
class Obstacle;
}

namespace Gameplay::Character {

// "Move": the rival looks for a tree ahead, walks to a spot beside it and sets "Attack" once it stands
// in reach; with no tree ahead it walks on in steps of StepForward. Every arrival frame also lets the
// pattern move to its next step, so the step may advance on each frame the rival waits at its spot for
// the graph to take "Attack".
class EnemyMoveState : public EnemyStateMachineState {
public:
    // How far along world +z the rival walks when it sees no tree.
    static constexpr float StepForward = 0.75f;
    // Added to the tree's radius for the spot the rival walks to, measured from the tree's standing spot.
    static constexpr float SpotOffset = 0.65f;

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    // Attack, once the rival stands at its tree.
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
    void TargetFound(Obstacles::Obstacle* obstacle);
    void TryStartAttack();
    void MoveForward();
    void StartMove(const Engine::Vec3& targetPosition);
    void StartMoveToTarget();
    void StartAttack();
    void Stop();
};

} // namespace Gameplay::Character
