/*
 * Turns finger input, target search results and animation events into running, chopping and
 * standing. Entering the state subscribes the handlers; finger down adds the camera-update search,
 * whose Found and Lost events come back to TargetFound and TargetLost. Tick chooses between
 * swinging and running, FixedTick does the turning, and DealDamage applies the hit at the
 * animation's impact event. The attack controller's state is what ties them together: while it is
 * WaitForFinish, Tick leaves the choice to StopWaitForAttackFinish.
 */
#include "game/character/joystick_move_state.h"

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/field_visitor.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"
#include "game/character/aim.h"
#include "game/character/aim_controller.h"
#include "game/character/attack_controller.h"
#include "game/character/move_controller.h"
#include "game/character/player.h"
#include "game/character/player_animation_controller.h"
#include "game/character/target_finder.h"
#include "game/character/unit_event_channel.h"
#include "game/character/unit_points.h"
#include "game/input/input_handler.h"
#include "game/obstacles/obstacle.h"

namespace Gameplay::Character::PlayerStates {

using Controllers::InputHandler;
using Controllers::InputResult;
using Obstacles::Obstacle;

namespace {
// How far along the blow the hit ray looks for the target's trunk.
constexpr float HitRayLength = 7.0f;
// The button polled where no input event tells whether the finger is down: on entering the state
// and at the end of a swing.
constexpr int PrimaryPointer = 0;
} // namespace

void JoystickMoveState::OnAnimatorDisable(Engine::Animator& /*animator*/) {
    Unsubscribe();
}

void JoystickMoveState::OnBehaviourDestroy(Engine::Animator& /*animator*/) {
    Unsubscribe();
}

void JoystickMoveState::Reflect(Engine::FieldVisitor& visitor) {
    PlayerStateMachineState::Reflect(visitor);
    visitor.Field("obstaclesInRadiusFinder", obstaclesInRadiusFinder);
}

void JoystickMoveState::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                                     int layerIndex) {
    PlayerStateMachineState::OnStateEnter(animator, stateInfo, layerIndex);
    Subscribe();
    // The finger may already be down on entry, with its down event past, so the button is polled
    // instead of waiting for OnDown.
    TryStart();
}

void JoystickMoveState::OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                                    int layerIndex) {
    PlayerStateMachineState::OnStateExit(animator, stateInfo, layerIndex);
    // Handlers go first, so nothing raised by the stops below can call back into this state.
    Unsubscribe();
    StopAttack();
    StopMove();
}

void JoystickMoveState::Subscribe() {
    // StartMove and StopMove are overloaded; the event's signature selects the versions that take
    // an InputResult. These three are added even without a player, so the handlers check for one
    // themselves.
    InputHandler::OnDown.Add(this, &JoystickMoveState::StartMove);
    InputHandler::OnDrag.Add(this, &JoystickMoveState::Tick);
    InputHandler::OnUp.Add(this, &JoystickMoveState::StopMove);
    Player* player = Controller();
    if (!player) {
        return;
    }
    if (PlayerAnimationController* animation = player->Animation()) {
        animation->OnAttack.Add(this, &JoystickMoveState::DealDamage);
        animation->OnAttackFinished.Add(this, &JoystickMoveState::StopWaitForAttackFinish);
    }
    if (TargetFinder* finder = player->TargetFinder()) {
        finder->Found.Add(this, &JoystickMoveState::TargetFound);
        finder->Lost.Add(this, &JoystickMoveState::TargetLost);
    }
}

// Can run more than once, and without any finger having gone down, so it relies on Remove
// accepting a handler that is not there.
void JoystickMoveState::Unsubscribe() {
    InputHandler::OnDown.Remove(this, &JoystickMoveState::StartMove);
    InputHandler::OnDrag.Remove(this, &JoystickMoveState::Tick);
    InputHandler::OnUp.Remove(this, &JoystickMoveState::StopMove);
    if (Player* player = Controller()) {
        if (TargetFinder* finder = player->TargetFinder()) {
            finder->Found.Remove(this, &JoystickMoveState::TargetFound);
            finder->Lost.Remove(this, &JoystickMoveState::TargetLost);
        }
        if (PlayerAnimationController* animation = player->Animation()) {
            animation->OnAttack.Remove(this, &JoystickMoveState::DealDamage);
            animation->OnAttackFinished.Remove(this, &JoystickMoveState::StopWaitForAttackFinish);
        }
    }
    // Kept outside the player check: the search must stop even when the player can no longer be
    // reached.
    Engine::CameraBrain::CameraUpdated.Remove(this, &JoystickMoveState::OnCameraUpdated);
}

void JoystickMoveState::TryStart() {
    if (Engine::Input::GetMouseButton(PrimaryPointer)) {
        // The empty result is ignored by the handler; passing it selects the overload that starts
        // the search, not the one that starts the run.
        StartMove(InputResult());
    } else {
        Stop();
    }
}

// Only the search begins here. Running waits for the first drag sample, when Tick finds no target
// in reach and calls Move.
void JoystickMoveState::StartMove(const InputResult& /*inputResult*/) {
    Engine::CameraBrain::CameraUpdated.Add(this, &JoystickMoveState::OnCameraUpdated);
}

void JoystickMoveState::StopMove(const InputResult& /*inputResult*/) {
    // Unlike TargetLost, this cuts the swing short in any attack state, WaitForFinish included.
    StopAttack();
    StopMove();
    if (Player* player = Controller()) {
        if (AimController* aim = player->AimController()) {
            aim->ResetAim();
        }
    }
    Engine::CameraBrain::CameraUpdated.Remove(this, &JoystickMoveState::OnCameraUpdated);
}

void JoystickMoveState::OnCameraUpdated(Engine::CameraBrain& /*brain*/) {
    if (Player* player = Controller()) {
        if (TargetFinder* finder = player->TargetFinder()) {
            finder->Find();
        }
    }
}

bool JoystickMoveState::TargetInReach() const {
    const Player* player = Controller();
    if (!player || !player->TargetFinder() || !player->AttackController()) {
        return false;
    }
    return player->AttackController()->CanAttack(player->TargetFinder()->Target(), player->Position());
}

void JoystickMoveState::Tick(const InputResult& inputResult) {
    Player* player = Controller();
    if (!player) {
        return;
    }
    const AttackController* attack = player->AttackController();
    // After a kill neither a new swing nor a run may start until the current swing has ended; the
    // aim below still follows the finger.
    if (attack && attack->State() != AttackState::WaitForFinish) {
        if (TargetInReach()) {
            // Drag samples keep arriving during a swing, so only an inactive attack is started;
            // otherwise each sample would restart it.
            if (attack->State() == AttackState::Inactive) {
                Attack();
            }
        } else if (const MoveController* move = player->MoveController(); move && !move->IsActive()) {
            // Reached only while running is off, so further samples do not restart the run. Move
            // also ends a swing whose target has slipped out of reach.
            Move();
        }
    }
    if (AimController* aim = player->AimController()) {
        aim->Aim(inputResult);
    }
}

void JoystickMoveState::FixedTick() {
    Player* player = Controller();
    if (!player) {
        return;
    }
    MoveController* move = player->MoveController();
    AimController* aim = player->AimController();
    if (move) {
        const Obstacle* target = player->TargetFinder() ? player->TargetFinder()->Target() : nullptr;
        if (TargetInReach()) {
            // The target is used without a null check here, which holds only as long as
            // TargetInReach answers false when there is none.
            move->RotateTo(target->GetNearestPosition(player->Position()));
        } else if (aim) {
            move->RotateTo(aim->PlayerTargetRotation());
        }
    }
    if (aim) {
        aim->FixedTick();
    }
}

void JoystickMoveState::DealDamage() {
    Player* player = Controller();
    if (!player) {
        return;
    }
    TargetFinder* finder = player->TargetFinder();
    AttackController* attack = player->AttackController();
    Obstacle* target = finder ? finder->Target() : nullptr;
    // An impact event that arrives after the attack was stopped, or while a killing swing plays
    // out, deals no damage.
    if (!target || !attack || attack->State() != AttackState::Active) {
        return;
    }

    // Starting value for the hit point; it stands if the ray below does not meet the target.
    Engine::Vec3 hit = attack->HitPosition();
    const Engine::Node* center = player->Points() ? (*player->Points())[UnitPointType::Center] : nullptr;
    const Engine::Vec3 origin = center ? center->Position() : player->Position();
    const Engine::Vec3 direction = (hit - origin).Normalized();
    Engine::Physics::RaycastNonAlloc(
        origin, direction, _hits, HitRayLength,
        {Engine::Layers::Mask({"Obstacle"}), Engine::QueryTriggerInteraction::Ignore});
    for (const Engine::RaycastHit& rayHit : _hits) {
        // The collider may sit on a child node of the obstacle, hence the search through parents.
        // Other obstacles along the ray are passed over.
        if (rayHit.collider && rayHit.collider->GetNode().GetComponentInParent<Obstacle>() == target) {
            hit = rayHit.point;
            break;
        }
    }

    const DealDamageInfo info = attack->DealDamage(*target, *player, hit);
    if (const UnitEventChannel* channel = player->EventChannel()) {
        channel->CallDamageDealt(info);
    }
    const Health* health = target->Health();
    // Health is not clamped at 0: a hit of 4 on a value of 3 leaves -1, so the test is for 0 or
    // less.
    if (health && health->Value() <= 0) {
        // Has to come before LoseTarget: TargetLost spares the swing animation only in
        // WaitForFinish, and in any other state it would cut the killing swing short.
        attack->StartWaitForFinish();
        finder->LoseTarget();
        DeactivateAroundTrees();
    }
}

void JoystickMoveState::DeactivateAroundTrees() {
    const Player* player = Controller();
    if (!obstaclesInRadiusFinder || !player) {
        return;
    }
    obstaclesInRadiusFinder->Find(player->Position(), _around);
    for (Obstacle* tree : _around) {
        // Trees with another affiliation stay active, even inside the radius.
        if (tree->BelongsTo() == Obstacles::ObstacleAffiliation::Player) {
            tree->SetIsActive(false);
        }
    }
}

// Runs whenever the animation reports a finished swing, not just after a kill. With the finger
// still down it swings again at a target in reach or else runs; with the finger up it stands.
void JoystickMoveState::StopWaitForAttackFinish() {
    if (Engine::Input::GetMouseButton(PrimaryPointer)) {
        if (TargetInReach()) {
            Attack();
        } else {
            Move();
        }
    } else {
        Stop();
    }
}

void JoystickMoveState::TargetFound(Obstacle* obstacle) {
    Player* player = Controller();
    if (!player) {
        return;
    }
    if (AttackController* attack = player->AttackController()) {
        attack->Reset();
    }
    if (Character::Aim* aim = player->Aim()) {
        aim->Activate();
    }
    if (obstacle) {
        obstacle->Select();
    }
}

void JoystickMoveState::TargetLost(Obstacle* obstacle) {
    Player* player = Controller();
    if (!player) {
        return;
    }
    AttackController* attack = player->AttackController();
    // A target lost through a kill leaves the swing to play to its end; the aim and the selection
    // are cleared in either case.
    if (attack && attack->State() != AttackState::WaitForFinish) {
        attack->Reset();
        if (PlayerAnimationController* animation = player->Animation()) {
            animation->StopAttack();
        }
        attack->StopAttack();
    }
    if (Character::Aim* aim = player->Aim()) {
        aim->Deactivate();
    }
    if (obstacle) {
        obstacle->Deselect();
    }
}

void JoystickMoveState::StartAttack() {
    Player* player = Controller();
    if (!player) {
        return;
    }
    if (PlayerAnimationController* animation = player->Animation()) {
        animation->StartAttack();
    }
    if (AttackController* attack = player->AttackController()) {
        attack->StartAttack();
    }
}

void JoystickMoveState::StopAttack() {
    Player* player = Controller();
    if (!player) {
        return;
    }
    if (PlayerAnimationController* animation = player->Animation()) {
        animation->StopAttack();
    }
    if (AttackController* attack = player->AttackController()) {
        attack->StopAttack();
        attack->Reset();
    }
}

void JoystickMoveState::StartMove() {
    Player* player = Controller();
    if (!player) {
        return;
    }
    if (Character::MoveController* move = player->MoveController()) {
        move->Activate();
    }
    if (PlayerAnimationController* animation = player->Animation()) {
        animation->StartMove();
    }
}

void JoystickMoveState::StopMove() {
    Player* player = Controller();
    if (!player) {
        return;
    }
    if (Character::MoveController* move = player->MoveController()) {
        // Deactivating also makes the rigid body kinematic, so the racer holds its place instead
        // of coasting on its last velocity.
        move->Deactivate();
    }
    if (PlayerAnimationController* animation = player->Animation()) {
        animation->StopMove();
    }
}

void JoystickMoveState::Attack() {
    StartAttack();
    // Leaves the move controller inactive, which is the condition Tick checks before it starts a
    // run again.
    StopMove();
}

void JoystickMoveState::Move() {
    StartMove();
    StopAttack();
}

void JoystickMoveState::Stop() {
    StopAttack();
    StopMove();
}

} // namespace Gameplay::Character::PlayerStates
