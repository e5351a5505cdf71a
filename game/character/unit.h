#pragma once

#include "engine/content/asset.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "game/character/attack_controller.h"
#include "game/character/player_animation_controller.h"
#include "game/character/unit_event_channel.h"
#include "game/character/unit_painter.h"
#include "game/character/unit_points.h"
#include "game/fsm/state_machine.h"
#include "game/obstacles/jump.h"
#include "game/pool/pool_object.h"

namespace Gameplay::Character {

// What the player and the rivals share: the racer's components, its lane and its progress, and the game's
// lifecycle calls turned into triggers of its logic animator (each clears every other trigger first, so
// the newest call wins). The components are found once, at creation: the state machine, attack and jump
// on the racer's root node, the model animation, painter and attachment points on the model below it.
class Unit : public Pool::PoolObject {
public:
    Engine::AssetRef<UnitEventChannel> eventChannel;

    UnitEventChannel* EventChannel() const { return eventChannel.Get(); }
    Internal::FSM::Scripts::StateMachine* StateMachine() const { return _stateMachine.Get(); }
    Character::AttackController* AttackController() const { return _attackController.Get(); }
    PlayerAnimationController* Animation() const { return _animation.Get(); }
    UnitPainter* Painter() const { return _painter.Get(); }
    UnitPoints* Points() const { return _points.Get(); }
    Gameplay::Jump* Jump() const { return _jump.Get(); }
    // 0 at the level's start point, 1 at its finish point.
    float Progression() const { return _progression; }
    // World x of the centre of the racer's lane: 0, -4 or +4.
    float LineCenterX() const { return _lineCenterX; }

    void OnCreate() override;
    // Rotation back to identity, the logic and model animators' "Reset", progress 0.
    void Reset() override;

    // "Start": the start-of-race transition begins.
    void StartGame();
    // "Move": the race begins.
    virtual void Activate();
    virtual void Deactivate() {}
    void Win();
    void Lose();
    // Puts the racer at position. A racer placed at x = 0 owns the middle lane; any other x is the left or
    // right lane, whose centre is at -4 or +4 however far out the spawn point stands.
    virtual void Place(const Engine::Vec3& position);
    void UpdateProgression(float value) { _progression = value; }

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    virtual void GetAndInitializeComponents();
    virtual void GetAndInitializeComponentsInChildren();
    void SetStateTrigger(int32_t triggerHash);

private:
    Engine::Ref<Internal::FSM::Scripts::StateMachine> _stateMachine;
    Engine::Ref<Character::AttackController> _attackController;
    Engine::Ref<PlayerAnimationController> _animation;
    Engine::Ref<UnitPainter> _painter;
    Engine::Ref<UnitPoints> _points;
    Engine::Ref<Gameplay::Jump> _jump;
    float _progression = 0.0f;
    float _lineCenterX = 0.0f;
};

} // namespace Gameplay::Character
