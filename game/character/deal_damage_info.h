#pragma once

#include "engine/core/ref.h"
#include "engine/core/vector3.h"

namespace Gameplay::Obstacles {
class Obstacle;
}
namespace Gameplay::Character {
class Unit;
}

namespace Gameplay::Character {

// The record of one hit: built by the attacker at the swing's impact, handed to the tree it lands on and
// passed by reference to everyone who listens to that hit. Nobody keeps it after the hit is announced; the
// tree and the racer are handles, so a listener that does keep a copy finds them absent once destroyed.
struct DealDamageInfo {
    DealDamageInfo() = default;
    DealDamageInfo(Engine::Ref<Obstacles::Obstacle> takeDamageObject, Engine::Ref<Unit> dealer,
                   Engine::Vec3 hitPosition, int damage, bool multiplied, bool refreshTargetCircle)
        : Damage(damage), HitPosition(hitPosition), TakeDamageObject(takeDamageObject), Dealer(dealer),
          Multiplied(multiplied), RefreshTargetCircle(refreshTargetCircle) {}

    // Health points the hit takes from the tree.
    int Damage = 0;
    // Where the blow lands, in world space (effects appear there).
    Engine::Vec3 HitPosition;
    Engine::Ref<Obstacles::Obstacle> TakeDamageObject;
    Engine::Ref<Unit> Dealer;
    // A perfect hit of the player or a critical hit of a rival.
    bool Multiplied = false;
    // The target circle is placed anew after this hit.
    bool RefreshTargetCircle = false;
};

} // namespace Gameplay::Character
