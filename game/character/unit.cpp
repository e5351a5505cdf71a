/*
 * Holds what player and rivals share: finding their components at creation and turning race events
 * into state machine triggers. The calls for start, move, win and lose change nothing directly;
 * the state machine's states respond to the trigger. Placing a racer also fixes the centre line of
 * its lane, and Reset readies the racer for another race.
 */
#include "game/character/unit.h"

#include "engine/content/field_visitor.h"
#include "engine/core/quat.h"
#include "engine/scene/node.h"
#include "game/character/animator_hash.h"
#include "game/character/attack_controller.h"
#include "game/character/player_animation_controller.h"
#include "game/character/unit_painter.h"
#include "game/character/unit_points.h"
#include "game/fsm/state_machine.h"
#include "game/fsm/state_machine_hash.h"
#include "game/obstacles/jump.h"

namespace Gameplay::Character {

using Internal::FSM::Scripts::StateMachineHash;

namespace {
constexpr float SideLaneCenter = 4.0f;
}

void Unit::OnCreate() {
    PoolObject::OnCreate();
    // Virtual, so a derived racer's own lookups run in this same step, before the children are
    // searched.
    GetAndInitializeComponents();
    GetAndInitializeComponentsInChildren();
}

void Unit::GetAndInitializeComponents() {
    Engine::Node& node = GetNode();
    if (auto* machine = node.GetComponent<Internal::FSM::Scripts::StateMachine>()) {
        // The machine is initialized here, during creation, so that later triggers reach a
        // prepared machine.
        _stateMachine = machine->Initialize();
    }
    _attackController = node.GetComponent<Character::AttackController>();
    _jump = node.GetComponent<Gameplay::Jump>();
}

void Unit::GetAndInitializeComponentsInChildren() {
    Engine::Node& node = GetNode();
    _animation = node.GetComponentInChildren<PlayerAnimationController>(true);
    _painter = node.GetComponentInChildren<UnitPainter>(true);
    if (auto* points = node.GetComponentInChildren<UnitPoints>(true)) {
        _points = points->Initialize();
    }
}

void Unit::SetStateTrigger(int32_t triggerHash) {
    // Without a state machine the trigger is dropped, not stored for later.
    if (auto* machine = _stateMachine.Get()) {
        machine->SetTrigger(triggerHash, true);
    }
}

void Unit::StartGame() {
    SetStateTrigger(StateMachineHash::Start);
}

void Unit::Activate() {
    SetStateTrigger(StateMachineHash::Move);
}

void Unit::Win() {
    SetStateTrigger(StateMachineHash::Win);
}

void Unit::Lose() {
    SetStateTrigger(StateMachineHash::Lose);
}

void Unit::Place(const Engine::Vec3& position) {
    SetPosition(position);
    // The racer stands exactly where it is put, but its lane line snaps to a lane centre: x 2.5
    // gives 4, x -1 gives -4, and only exactly 0 gives the middle lane.
    if (position.x == 0.0f) {
        _lineCenterX = position.x;
    } else {
        _lineCenterX = position.x > 0.0f ? SideLaneCenter : -SideLaneCenter;
    }
}

void Unit::Reset() {
    PoolObject::Reset();
    GetNode().SetRotation(Engine::Quat::Identity());
    SetStateTrigger(StateMachineHash::Reset);
    if (auto* animation = _animation.Get()) {
        // The model is reset directly as well, so its pose clears even when the racer has no state
        // machine.
        animation->SetTrigger(AnimatorHash::Reset, true);
    }
    _progression = 0.0f;
}

void Unit::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("eventChannel", eventChannel);
}

} // namespace Gameplay::Character
