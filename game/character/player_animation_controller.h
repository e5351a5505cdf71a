#pragma once

#include "engine/core/event.h"
#include "game/character/animation_controller.h"

namespace Engine {
class ContentCheck;
} // namespace Engine

namespace Gameplay::Character {

// The model animation of every racer (the rivals use it too): the running and attacking flags, the
// result triggers, and the swing's two moments reported back to the game. The attack clip carries the
// animation events "Attack" (the blow lands) and "FinishAttack" (the swing ends); while the "Attack"
// flag stays set the clip loops, so the pair arrives once per swing and the pace of chopping is the
// clip's, not a timer's. Only the attack state that is active listens.
class PlayerAnimationController : public AnimationController {
public:
    // The attack states subscribe on entering and leave on exit, sometimes inside a raise: room for
    // them is made with the controller, at load.
    PlayerAnimationController() {
        OnAttack.Reserve(kListenerRoom);
        OnAttackFinished.Reserve(kListenerRoom);
    }

    Engine::Event<> OnAttack;
    Engine::Event<> OnAttackFinished;

    void StartMove();
    void StopMove();
    void StartAttack();
    void StopAttack();
    // "Victory" with every other trigger cleared.
    void Victory();
    // Both flags off, then "Reset" with every other trigger cleared.
    void Reset() override;
    // Called by the attack clip's events.
    void Attack();
    void FinishAttack();

    // The clip events reach this component through handlers on the model animator.
    void OnEnable() override;
    void OnDisable() override;

    // The model's graph fires the swing's two events.
    void CheckContent(Engine::ContentCheck& check) const;

private:
    static constexpr size_t kListenerRoom = 8;
};

} // namespace Gameplay::Character
