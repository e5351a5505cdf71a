#pragma once

#include "engine/core/ref.h"
#include "game/character/aim.h"
#include "game/character/aim_controller.h"
#include "game/character/move_controller.h"
#include "game/character/target_finder.h"
#include "game/character/unit.h"

namespace Gameplay::Character {

// The racer the person plays: besides the shared racer components, its tree finder, aim controller and
// running, found on its root node, and the on-screen aim marker it is given.
class Player : public Unit {
public:
    Engine::Ref<Character::Aim> aim;

    Character::Aim* Aim() const { return aim.Get(); }
    Character::TargetFinder* TargetFinder() const { return _targetFinder.Get(); }
    Character::AimController* AimController() const { return _aimController.Get(); }
    Character::MoveController* MoveController() const { return _moveController.Get(); }

    // The racer's reset, then the aim's; the finder forgets its target without raising Lost.
    void Reset() override;

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void GetAndInitializeComponents() override;

private:
    Engine::Ref<Character::TargetFinder> _targetFinder;
    Engine::Ref<Character::AimController> _aimController;
    Engine::Ref<Character::MoveController> _moveController;
};

} // namespace Gameplay::Character
