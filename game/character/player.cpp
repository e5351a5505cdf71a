/*
 * Adds the player's own components to the shared racer's setup and reset. Setup looks for them on
 * the racer's root node alone, and the base class runs first in each override. A component that is
 * absent leaves an empty handle, which the reset skips.
 */
#include "game/character/player.h"

#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "game/character/aim.h"
#include "game/character/aim_controller.h"
#include "game/character/move_controller.h"
#include "game/character/player_aim_controller.h"
#include "game/character/player_target_finder.h"
#include "game/character/target_finder.h"

namespace Gameplay::Character {

void Player::GetAndInitializeComponents() {
    Unit::GetAndInitializeComponents();
    Engine::Node& node = GetNode();
    // The search is by the player's concrete class, while the handle keeps the base type that
    // callers use.
    _targetFinder = node.GetComponent<PlayerTargetFinder>();
    _aimController = node.GetComponent<PlayerAimController>();
    _moveController = node.GetComponent<Character::MoveController>();
}

void Player::Reset() {
    Unit::Reset();
    if (auto* controller = _aimController.Get()) {
        controller->Reset();
    }
    // The next race starts without a target, and without announcing the loss of the old one.
    if (auto* finder = _targetFinder.Get()) {
        finder->Reset();
    }
}

void Player::Reflect(Engine::FieldVisitor& visitor) {
    Unit::Reflect(visitor);
    visitor.Field("aim", aim);
}

} // namespace Gameplay::Character
