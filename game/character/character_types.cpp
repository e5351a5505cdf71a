/*
 * Makes the racer classes known to the engine's type registry in one function, so that content can
 * refer to them by name. Racers, their roster and their visuals come first, then the animator
 * state behaviours, then the components that aim, find targets, move, attack and choose behaviour.
 * State behaviours go through their own registration helper, while the rest are registered
 * directly. Where a class is used through a base, the base is given as the second template
 * argument.
 */
#include "game/character/character_types.h"
#include "game/character/health.h"

#include "engine/animation/state_behaviour_registration.h"
#include "engine/content/type_registry.h"
#include "game/character/aim.h"
#include "game/character/aim_controller.h"
#include "game/character/attack_controller.h"
#include "game/character/damage_multiplier.h"
#include "game/character/enemy.h"
#include "game/character/enemy_attack_state.h"
#include "game/character/enemy_behaviour_ai_pattern.h"
#include "game/character/enemy_behaviour_step_holder.h"
#include "game/character/enemy_move_controller.h"
#include "game/character/enemy_move_state.h"
#include "game/character/enemy_obstacles_filter.h"
#include "game/character/enemy_simple_states.h"
#include "game/character/enemy_state_machine_state.h"
#include "game/character/enemy_step_target_finder.h"
#include "game/character/enemy_target_finder.h"
#include "game/character/joystick_move_state.h"
#include "game/character/move_controller.h"
#include "game/character/painter.h"
#include "game/character/parts.h"
#include "game/character/player.h"
#include "game/character/player_3rd_person_aim.h"
#include "game/character/player_aim_controller.h"
#include "game/character/player_aim_target_finder.h"
#include "game/character/player_animation_controller.h"
#include "game/character/player_move_controller.h"
#include "game/character/player_simple_states.h"
#include "game/character/player_state_machine_state.h"
#include "game/character/player_target_finder.h"
#include "game/character/target_finder.h"
#include "game/character/unit_event_channel.h"
#include "game/character/unit_painter.h"
#include "game/character/unit_points.h"
#include "game/character/units_controller.h"
#include "game/character/units_painter.h"
#include "game/character/units_progression_calculator.h"

namespace Gameplay::Character {

// A new racer type that content should name needs its line here and its header above. The quoted
// strings are the names content uses, so they have to stay the same when a class is renamed, or
// content written with the old name no longer matches. The function keeps no flag of its own: the
// repeat calls its header allows rest on how the registry treats a type it already holds.
void RegisterCharacterTypes(Engine::TypeRegistry& registry) {
    registry.Register<Health>();
    // Unit is named as the base of both racers, matching code that holds either one as a Unit,
    // such as the dealer in a hit record.
    registry.Register<Player, Unit>("Player");
    registry.Register<Enemy, Unit>("Enemy");
    registry.Register<UnitsController>("UnitsController");
    registry.Register<UnitsProgressionCalculator>("UnitsProgressionCalculator");
    registry.Register<UnitPoints>("UnitPoints");
    registry.Register<UnitEventChannel>("UnitEventChannel");

    registry.Register<AnimationController>("AnimationController");
    registry.Register<PlayerAnimationController, AnimationController>("PlayerAnimationController");
    registry.Register<Painter>("Painter");
    registry.Register<UnitPainter>("UnitPainter");
    registry.Register<UnitsPainter>("UnitsPainter");
    registry.Register<Parts>("Parts");

    Engine::RegisterStateBehaviour<PlayerStateMachineState>(registry, "PlayerStateMachineState");
    Engine::RegisterStateBehaviour<EnemyStateMachineState>(registry, "EnemyStateMachineState");
    // The rivals' concrete states pass no explicit name, unlike the two typed bases above and the
    // player's states below.
    Engine::RegisterStateBehaviour<StartEnemyState>(registry);
    Engine::RegisterStateBehaviour<EnemyMoveState>(registry);
    Engine::RegisterStateBehaviour<EnemyAttackState>(registry);
    Engine::RegisterStateBehaviour<EnemyVictoryState>(registry);
    Engine::RegisterStateBehaviour<EnemyLoseState>(registry);
    Engine::RegisterStateBehaviour<EnemyIdleState>(registry);
    Engine::RegisterStateBehaviour<PlayerStates::JoystickMoveState>(registry, "JoystickMoveState");
    Engine::RegisterStateBehaviour<PlayerStates::StartPlayerState>(registry, "StartPlayerState");
    Engine::RegisterStateBehaviour<PlayerStates::IdleState>(registry, "IdleState");
    // The PlayerStates qualifier matters here: plain AttackState in this namespace is the enum for
    // the phase of an attack, which is not a state behaviour.
    Engine::RegisterStateBehaviour<PlayerStates::AttackState>(registry, "AttackState");
    Engine::RegisterStateBehaviour<PlayerStates::DeathState>(registry, "DeathState");
    Engine::RegisterStateBehaviour<PlayerStates::LoseState>(registry, "LoseState");
    Engine::RegisterStateBehaviour<PlayerStates::VictoryState>(registry, "VictoryState");

    registry.Register<AttackController>("AttackController");
    registry.Register<DamageMultiplier>("DamageMultiplier");
    registry.Register<Aim>("Aim");
    registry.Register<PlayerTargetFinder, TargetFinder>("PlayerTargetFinder");
    // AimController has pure virtual methods and cannot be created, so it appears only as the base
    // of the two player aims, this one and Player3rdPersonAim.
    registry.Register<PlayerAimController, AimController>("PlayerAimController");
    registry.Register<MoveController>("MoveController");
    registry.Register<PlayerMoveController>("PlayerMoveController");
    registry.Register<PlayerAimTargetFinder, TargetFinder>("PlayerAimTargetFinder");
    registry.Register<Player3rdPersonAim, AimController>("Player3rdPersonAim");
    registry.Register<EnemyTargetFinder, TargetFinder>("EnemyTargetFinder");
    // Enemy looks for this finder, the EnemyMoveController and the EnemyBehaviourStepHolder on its
    // root node when it is created, so a rival's content has to be able to name all three.
    registry.Register<EnemyStepTargetFinder, TargetFinder>("EnemyStepTargetFinder");
    registry.Register<EnemyMoveController>("EnemyMoveController");
    registry.Register<EnemyBehaviourStepHolder>("EnemyBehaviourStepHolder");
    registry.Register<EnemyObstaclesFilter>("EnemyObstaclesFilter");
    registry.Register<EnemyBehaviourAiPattern>("EnemyBehaviourAiPattern");
}

} // namespace Gameplay::Character
