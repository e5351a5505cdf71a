/*
 * Works out whether a racer can reach a tree and what each swing does to it. Both DealDamage
 * overloads use up the first-hit flag, settle damage and flags into a record, pass it to the tree
 * and return it to the caller.
 */
#include "game/character/attack_controller.h"

#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "game/character/damage_multiplier.h"
#include "game/character/unit.h"
#include "game/obstacles/obstacle.h"

namespace Gameplay::Character {

void AttackController::OnCreate() {
    _multiplier = GetNode().GetComponent<DamageMultiplier>();
}

void AttackController::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("damage", damage).Min(0);
    visitor.Field("distanceToAttack", distanceToAttack).Min(0);
    visitor.Field("hitPoint", hitPoint);
}

Engine::Vec3 AttackController::HitPosition() const {
    if (const Engine::Node* point = hitPoint.Get()) {
        return point->Position();
    }
    return GetNode().Position();
}

bool AttackController::CanAttack(const Obstacles::Obstacle* target, const Engine::Vec3& position) const {
    if (target == nullptr || !target->IsActive()) {
        return false;
    }
    const Engine::Vec3 spot = target->GetNearestPosition(position);
    const float distance = Engine::Vec3::Distance(position, spot);
    const float radius = target->Radius();
    // With radius 2 and distanceToAttack 1, 4 is subtracted, so a spot 4.9 away is in reach and
    // one exactly 5 away is not.
    return distance - radius * radius < distanceToAttack;
}

bool AttackController::Multiplies() const {
    const DamageMultiplier* multiplier = _multiplier.Get();
    return multiplier != nullptr && multiplier->CanMultiply();
}

int AttackController::Damage() const {
    if (Multiplies()) {
        // The cast drops the fraction: damage 3 at 1.5 gives 4, damage 1 stays 1.
        return static_cast<int>(static_cast<float>(damage) * _multiplier->Multiplier());
    }
    return damage;
}

bool AttackController::TakeFirstHit() {
    const bool first = _firstHit;
    _firstHit = false;
    return first;
}

DealDamageInfo AttackController::DealDamage(Obstacles::Obstacle& obstacle, Unit& unit,
                                            const Engine::Vec3& hitPosition) {
    const bool multiplied = Multiplies();
    // TakeFirstHit stands first because || skips its right side; after a multiplied hit the flag
    // would otherwise stay set and the next hit would count as first too.
    const bool refresh = TakeFirstHit() || multiplied;
    DealDamageInfo info(Engine::Ref<Obstacles::Obstacle>(&obstacle), Engine::Ref<Unit>(&unit), hitPosition,
                        Damage(), multiplied, refresh);
    obstacle.TakeDamage(info);
    return info;
}

DealDamageInfo AttackController::DealDamage(Obstacles::Obstacle& obstacle, Unit& unit,
                                            const Engine::Vec3& hitPosition, bool multiply) {
    // TakeFirstHit is again on the left, so a hit without a critical roll uses up the flag as
    // well. Damage 3 becomes 6 on a critical hit when no DamageMultiplier applies.
    const bool critical = !TakeFirstHit() && multiply;
    const int factor = critical ? 2 : 1;
    DealDamageInfo info(Engine::Ref<Obstacles::Obstacle>(&obstacle), Engine::Ref<Unit>(&unit), hitPosition,
                        factor * Damage(), critical, false);
    obstacle.TakeDamage(info);
    return info;
}

} // namespace Gameplay::Character
