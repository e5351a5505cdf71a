/*
 * Walks a rival from tree to tree, driven by two events it listens to only while it runs. With no
 * walk under way and no target, an update starts a search; a pick raises Found, which starts the
 * walk, and a miss sends the rival a short step ahead. From then on Arrived takes over: it sets
 * the attack trigger, corrects the walk or searches again. Leaving drops the handlers first and
 * then halts the mover.
 */
#include "game/character/enemy_move_state.h"

#include "engine/scene/node.h"
#include "game/character/enemy.h"
#include "game/fsm/state_machine_hash.h"
#include "game/obstacles/obstacle.h"
#include "game/utilities/transform_extension.h"

namespace Gameplay::Character {

void EnemyMoveState::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                                  int layerIndex) {
    EnemyStateMachineState::OnStateEnter(animator, stateInfo, layerIndex);
    Subscribe();
}

void EnemyMoveState::OnStateUpdate(Engine::Animator& /*animator*/,
                                   const Engine::AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {
    Enemy* enemy = Controller();
    EnemyMoveController* mover = enemy ? enemy->MoveController() : nullptr;
    EnemyStepTargetFinder* finder = enemy ? enemy->TargetFinder() : nullptr;
    // An active mover reports through Arrived, so the update acts only when no walk would lead to
    // that event. Without the IsActive check, a rival with no tree in sight would search on every
    // frame instead of once per short step.
    if (!mover || !finder || mover->IsActive() || finder->Target()) {
        return;
    }
    // A pick raises Found, whose handler has already started the walk.
    finder->Find();
    if (!finder->Target()) {
        MoveForward();
    }
}

void EnemyMoveState::OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                                 int layerIndex) {
    EnemyStateMachineState::OnStateExit(animator, stateInfo, layerIndex);
    // Arrived repeats on every frame the rival stands at its goal, so a handler left in place
    // could set the trigger for a state that has ended.
    Unsubscribe();
    Stop();
}

void EnemyMoveState::OnAnimatorDisable(Engine::Animator& /*animator*/) {
    Unsubscribe();
}

void EnemyMoveState::OnBehaviourDestroy(Engine::Animator& /*animator*/) {
    Unsubscribe();
}

// Handlers are keyed by this state and capture only it: an object-and-member handler does not fit the
// event's inline storage, and the rivals subscribe again for every tree they chop.
void EnemyMoveState::Subscribe() {
    Enemy* enemy = Controller();
    if (!enemy) {
        return;
    }
    if (auto* finder = enemy->TargetFinder()) {
        finder->Found.Add(this, [this](Obstacles::Obstacle* obstacle) { TargetFound(obstacle); });
    }
    if (auto* mover = enemy->MoveController()) {
        mover->Arrived.Add(this, [this] { TryStartAttack(); });
    }
}

void EnemyMoveState::Unsubscribe() {
    Enemy* enemy = Controller();
    if (!enemy) {
        return;
    }
    if (auto* finder = enemy->TargetFinder()) {
        // The key must be the same address that Subscribe passed to Add.
        finder->Found.Remove(static_cast<const void*>(this));
    }
    if (auto* mover = enemy->MoveController()) {
        mover->Arrived.Remove(static_cast<const void*>(this));
    }
}

void EnemyMoveState::TargetFound(Obstacles::Obstacle* /*obstacle*/) {
    StartMoveToTarget();
}

void EnemyMoveState::TryStartAttack() {
    Enemy* enemy = Controller();
    EnemyStepTargetFinder* finder = enemy ? enemy->TargetFinder() : nullptr;
    if (!finder) {
        return;
    }
    // The step advances before the search below, so a new pick already follows the new step's
    // rules. With a threshold of 10, progression 10 stays on the step and 10.1 moves on.
    if (auto* behaviour = enemy->Behaviour()) {
        behaviour->TryUpdateState(enemy->Progression());
    }
    if (finder->Target()) {
        if (CanAttack()) {
            StartAttack();
        } else {
            // Arriving does not guarantee reach, so the spot is worked out afresh from where the
            // rival now stands.
            StartMoveToTarget();
        }
        return;
    }
    finder->Find();
    if (!finder->Target()) {
        MoveForward();
    } else {
        StartMoveToTarget();
    }
}

void EnemyMoveState::MoveForward() {
    if (const Enemy* enemy = Controller()) {
        // From z 10 the goal is z 10.75, with x and y kept. Arriving there triggers the next
        // search.
        StartMove(enemy->GetNode().Position() + Engine::Vec3{0.0f, 0.0f, StepForward});
    }
}

void EnemyMoveState::StartMove(const Engine::Vec3& targetPosition) {
    Enemy* enemy = Controller();
    EnemyMoveController* mover = enemy ? enemy->MoveController() : nullptr;
    if (!mover) {
        return;
    }
    // The target is stored first because Activate requests the walk to whatever target is set.
    mover->SetTargetPosition(targetPosition);
    mover->Activate();
    if (auto* model = enemy->Animation()) {
        model->StartMove();
    }
}

void EnemyMoveState::StartMoveToTarget() {
    const Enemy* enemy = Controller();
    const EnemyStepTargetFinder* finder = enemy ? enemy->TargetFinder() : nullptr;
    const Obstacles::Obstacle* tree = finder ? finder->Target() : nullptr;
    if (!tree) {
        return;
    }
    const Engine::Vec3 position = enemy->GetNode().Position();
    const Engine::Vec3 away =
        Extensions::TransformExtension::WidthDepthDifference(position, tree->GetNode().Position());
    const Engine::Vec3 spot = tree->GetNearestPosition(position);
    // For a radius of 0.35 the offset is 0.35 + 0.65 = 1.0, added to the tree's nearest position.
    StartMove(spot + away.Normalized() * (tree->Radius() + SpotOffset));
}

std::span<const int32_t> EnemyMoveState::TriggersItSets() const {
    // Static, because the returned span only points at the array, which must outlive the call.
    static constexpr int32_t kSets[] = {Internal::FSM::Scripts::StateMachineHash::Attack};
    return kSets;
}

void EnemyMoveState::StartAttack() {
    SetTrigger(Internal::FSM::Scripts::StateMachineHash::Attack);
}

void EnemyMoveState::Stop() {
    Enemy* enemy = Controller();
    if (!enemy) {
        return;
    }
    if (auto* mover = enemy->MoveController()) {
        mover->Deactivate();
    }
    if (auto* model = enemy->Animation()) {
        model->StopMove();
    }
}

} // namespace Gameplay::Character
