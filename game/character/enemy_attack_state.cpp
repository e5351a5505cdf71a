/*
 * Runs a rival's chopping, from the first swing at a tree until it is told to walk on. Entering
 * the state hooks the model's attack events and the finder's Lost event, then starts a swing. The
 * impact event deals the damage, and the finish event stops the swing and schedules the next after
 * a pause. When the target is lost, a different pause ends by setting the Move trigger. Both
 * pauses are routines that outlive the call that started them, so they hold the state by handle.
 */
#include "game/character/enemy_attack_state.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"
#include "game/character/attack_controller.h"
#include "game/character/deal_damage_info.h"
#include "game/character/enemy.h"
#include "game/character/unit_point_type.h"
#include "game/fsm/state_machine_hash.h"
#include "game/obstacles/obstacle.h"
#include "game/utilities/coroutine_runner.h"

namespace Gameplay::Character {

void EnemyAttackState::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                                    int layerIndex) {
    EnemyStateMachineState::OnStateEnter(animator, stateInfo, layerIndex);
    // Handlers go on before the swing starts, so that no event of the first swing is missed.
    Subscribe();
    StartAttack();
}

void EnemyAttackState::OnStateUpdate(Engine::Animator& /*animator*/,
                                     const Engine::AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {
    Enemy* enemy = Controller();
    const Obstacles::Obstacle* tree =
        enemy && enemy->TargetFinder() ? enemy->TargetFinder()->Target() : nullptr;
    // The target is fetched anew on each update because a hit can make the finder lose it between
    // frames.
    if (tree && enemy->MoveController() && CanAttack()) {
        enemy->MoveController()->RotateTo(tree->GetNearestPosition(enemy->GetNode().Position()));
    }
}

void EnemyAttackState::OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                                   int layerIndex) {
    EnemyStateMachineState::OnStateExit(animator, stateInfo, layerIndex);
    // Handlers come off before the swing is stopped, so an event raised while stopping cannot
    // schedule another pause.
    Unsubscribe();
    StopAttack();
    if (Enemy* enemy = Controller(); enemy && enemy->AttackController()) {
        // The first hit on the next tree is a plain one.
        enemy->AttackController()->Reset();
    }
}

// Disabling and destruction only drop the handlers, which capture a raw pointer to this state and
// must not outlive it. Either may follow a normal exit, so Unsubscribe can run when nothing is
// hooked.
void EnemyAttackState::OnAnimatorDisable(Engine::Animator& /*animator*/) {
    Unsubscribe();
}

void EnemyAttackState::OnBehaviourDestroy(Engine::Animator& /*animator*/) {
    Unsubscribe();
}

// Keyed handlers capturing only this state, for the reason given with EnemyMoveState::Subscribe.
void EnemyAttackState::Subscribe() {
    Enemy* enemy = Controller();
    if (!enemy) {
        return;
    }
    if (auto* model = enemy->Animation()) {
        model->OnAttack.Add(this, [this] { DealDamage(); });
        model->OnAttackFinished.Add(this, [this] { AttackFinished(); });
    }
    if (auto* finder = enemy->TargetFinder()) {
        finder->Lost.Add(this, [this](Obstacles::Obstacle* obstacle) { TargetLost(obstacle); });
    }
}

void EnemyAttackState::Unsubscribe() {
    Enemy* enemy = Controller();
    if (!enemy) {
        return;
    }
    if (auto* model = enemy->Animation()) {
        model->OnAttack.Remove(static_cast<const void*>(this));
        model->OnAttackFinished.Remove(static_cast<const void*>(this));
    }
    if (auto* finder = enemy->TargetFinder()) {
        finder->Lost.Remove(static_cast<const void*>(this));
    }
}

void EnemyAttackState::StartAttack() const {
    const Enemy* enemy = Controller();
    if (auto* model = enemy ? enemy->Animation() : nullptr) {
        model->StartAttack();
    }
}

void EnemyAttackState::StopAttack() const {
    const Enemy* enemy = Controller();
    if (auto* model = enemy ? enemy->Animation() : nullptr) {
        model->StopAttack();
    }
}

// Needs a rival with an attack controller, which DealDamage checks first. With the root at (0, 0,
// 0), the centre at (0, 1, 0) and the hit point at (0, 1, 1), the direction is (0, 0, 1); a trunk
// surface met at z 1.2 gives (0, 0, 1.2). Trigger colliders are ignored, and a miss falls back to
// the hit point.
Engine::Vec3 EnemyAttackState::HitPosition() const {
    const Enemy* enemy = Controller();
    Character::AttackController* attack = enemy->AttackController();
    const Engine::Vec3 hitPoint = attack->HitPosition();
    const UnitPoints* points = enemy->Points();
    const Engine::Node* center = points ? (*points)[UnitPointType::Center] : nullptr;
    const Engine::Vec3 from = center ? center->Position() : enemy->GetNode().Position();
    const Engine::QueryFilter filter{Engine::Layers::Mask({"Obstacle"}),
                                     Engine::QueryTriggerInteraction::Ignore};
    Engine::RaycastHit hit;
    // The ray starts at the rival's root, not its centre: the swing's direction only aims it.
    if (Engine::Physics::Raycast(enemy->GetNode().Position(), (hitPoint - from).Normalized(), hit,
                                 HitRayLength, filter)) {
        return hit.point;
    }
    return hitPoint;
}

void EnemyAttackState::DealDamage() {
    Enemy* enemy = Controller();
    EnemyStepTargetFinder* finder = enemy ? enemy->TargetFinder() : nullptr;
    Obstacles::Obstacle* tree = finder ? finder->Target() : nullptr;
    Character::AttackController* attack = enemy ? enemy->AttackController() : nullptr;
    if (!tree || !attack) {
        return;
    }
    const EnemyBehaviourStepHolder* behaviour = enemy->Behaviour();
    const float critChance = behaviour ? behaviour->CurrentStep().critChance : 0.0f;
    // The comparison is strict, so a chance of 0 never crits; at 0.25 a draw of 0.1 does and 0.25
    // does not.
    const bool crit = Engine::Random::Shared().Value() < critChance;
    const DealDamageInfo info = attack->DealDamage(*tree, *enemy, HitPosition(), crit);
    if (const UnitEventChannel* channel = enemy->EventChannel()) {
        channel->CallDamageDealt(info);
    }
    // The tree may have been destroyed inside the attack controller's DealDamage, so it is read
    // again through the record's handle instead of the earlier pointer. Listeners on the channel
    // hear of the hit before the finder is told to drop the target.
    const Obstacles::Obstacle* hitTree = info.TakeDamageObject.Get();
    if (!hitTree || !hitTree->IsAlive()) {
        finder->LoseTarget();
    }
}

void EnemyAttackState::AttackFinished() {
    // The swing stops even when no further one is due; the next starts only from WaitForNextHit.
    // Without a behaviour holder the delay is 0, but the restart still goes through the routine.
    StopAttack();
    const Enemy* enemy = Controller();
    if (!enemy || !CanAttack()) {
        return;
    }
    const EnemyBehaviourStepHolder* behaviour = enemy->Behaviour();
    const float delay = behaviour ? behaviour->GetDelayBetweenAttacks(enemy->Progression()) : 0.0f;
    RunPause(WaitForNextHit(this, delay));
}

// The swing stops at once, while the Move trigger waits for the current step's delay after a
// felled tree.
void EnemyAttackState::TargetLost(Obstacles::Obstacle* /*obstacle*/) {
    const Enemy* enemy = Controller();
    if (enemy) {
        const EnemyBehaviourStepHolder* behaviour = enemy->Behaviour();
        const float delay = behaviour ? behaviour->GetDelayAfterDestroy(enemy->Progression()) : 0.0f;
        RunPause(WaitForSwitchToMoveState(this, delay));
    }
    StopAttack();
}

// If there is neither a runner nor a rival, the pause is dropped and only the error is logged.
void EnemyAttackState::RunPause(Engine::Routine routine) const {
    if (auto* runner = Utilities::CoroutineRunner::Instance()) {
        runner->Run(std::move(routine));
        return;
    }
    Enemy* enemy = Controller();
    Engine::Log::Error(
        "EnemyAttackState: no CoroutineRunner in the scene; the rival's pause runs on the rival");
    if (enemy) {
        enemy->StartRoutine(std::move(routine));
    }
}

Engine::Routine EnemyAttackState::WaitForNextHit(Engine::Ref<EnemyAttackState> state, float delay) {
    co_await Engine::WaitForSeconds(delay);
    // The state may be gone or the attack called off during the wait, so both are checked again
    // before swinging.
    if (EnemyAttackState* self = state.Get(); self && self->CanAttack()) {
        self->StartAttack();
    }
}

// Keep this list in step with the triggers set below. The array is static so that the returned
// span stays valid after the call.
std::span<const int32_t> EnemyAttackState::TriggersItSets() const {
    static constexpr int32_t kSets[] = {Internal::FSM::Scripts::StateMachineHash::Move};
    return kSets;
}

Engine::Routine EnemyAttackState::WaitForSwitchToMoveState(Engine::Ref<EnemyAttackState> state, float delay) {
    co_await Engine::WaitForSeconds(delay);
    if (const EnemyAttackState* self = state.Get()) {
        self->SetTrigger(Internal::FSM::Scripts::StateMachineHash::Move);
    }
}

} // namespace Gameplay::Character
