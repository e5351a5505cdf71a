#pragma once

#include "engine/content/asset.h"
#include "engine/core/event.h"
#include "game/character/deal_damage_info.h"

namespace Gameplay::Obstacles {

class Obstacle;

// The one channel on which everything that happens to a tree is announced; a designer asset shared by
// every tree and every listener, so it outlives the levels. Handlers run synchronously in the order they
// were added. Listeners that are components add their handler when enabled and remove it when disabled.
class ObstacleEventChannel : public Engine::Asset {
public:
    Engine::Event<Obstacle&> Selected;
    Engine::Event<Obstacle&> Deselected;
    Engine::Event<const Character::DealDamageInfo&> TakeDamage;
    Engine::Event<Obstacle&> Destroyed;

    void CallSelected(Obstacle& obstacle) const { Selected.Raise(obstacle); }
    void CallDeselected(Obstacle& obstacle) const { Deselected.Raise(obstacle); }
    void CallTakeDamage(const Character::DealDamageInfo& info) const { TakeDamage.Raise(info); }
    void CallDestroyed(Obstacle& obstacle) const { Destroyed.Raise(obstacle); }
};

} // namespace Gameplay::Obstacles
