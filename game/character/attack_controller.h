#pragma once

#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/scene/component.h"
#include "game/character/attack_state.h"
#include "game/character/deal_damage_info.h"

namespace Gameplay::Obstacles {
class Obstacle;
}

namespace Gameplay::Character {

class DamageMultiplier;
class Unit;

// One racer's swing rules, shared by the player and the rivals: its damage and reach, whether a tree is
// close enough to chop, the phase of the attack, and the hit record built at each swing's impact and
// handed to the tree (whose health events, destruction included, run before DealDamage returns).
//
//   if (attack->CanAttack(tree, racer.Position())) attack->StartAttack();
//   DealDamageInfo info = attack->DealDamage(*tree, racer, attack->HitPosition());
//
// The first hit on a target (after construction or Reset) always refreshes the player's target circle
// and is never a rival's critical hit.
class AttackController : public Engine::Component {
public:
    int damage = 1;
    float distanceToAttack = 1.0f;
    // Where the blows land, in front of the racer.
    Engine::Ref<Engine::Node> hitPoint;

    AttackState State() const { return _state; }
    // World position of hitPoint; the racer's own position without one.
    Engine::Vec3 HitPosition() const;

    void OnCreate() override;
    void Reflect(Engine::FieldVisitor& visitor) override;

    // False for no tree or an inactive one. The tree's radius is subtracted squared from the distance to
    // its nearest standing spot, which lets thick trunks be chopped from further away.
    bool CanAttack(const Obstacles::Obstacle* target, const Engine::Vec3& position) const;
    // The player's hit: multiplied when the multiplier allows it.
    DealDamageInfo DealDamage(Obstacles::Obstacle& obstacle, Unit& unit, const Engine::Vec3& hitPosition);
    // A rival's hit: `multiply` is the caller's critical roll and doubles the hit, except on a first hit.
    DealDamageInfo DealDamage(Obstacles::Obstacle& obstacle, Unit& unit, const Engine::Vec3& hitPosition,
                              bool multiply);

    void Reset() { _firstHit = true; }
    void StartAttack() { _state = AttackState::Active; }
    void StopAttack() { _state = AttackState::Inactive; }
    void StartWaitForFinish() { _state = AttackState::WaitForFinish; }

private:
    bool Multiplies() const;
    int Damage() const;
    bool TakeFirstHit();

    bool _firstHit = true;
    Engine::Ref<DamageMultiplier> _multiplier;
    AttackState _state = AttackState::Inactive;
};

} // namespace Gameplay::Character
