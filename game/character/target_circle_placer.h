#pragma once

#include "engine/content/asset.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "game/obstacles/obstacle.h"
#include "game/obstacles/obstacle_event_channel.h"

namespace Ui::Components {
class TargetCircle;
}

namespace Gameplay::Character {

class Unit;
struct DealDamageInfo;

// Keeps the perfect-hit circle on the player's selected tree: the first hit on a tree shows it on the
// face nearest the racer, every perfect hit moves it to a new random spot once its hide animation is over,
// a missed one shows the arrows as a hint, and losing or felling the tree takes it away. It hears the
// trees' channel while enabled; its handlers run inside the hit that raised them.
class TargetCirclePlacer : public Engine::Component {
public:
    Engine::Ref<Ui::Components::TargetCircle> targetCircle;
    Engine::AssetRef<Obstacles::ObstacleEventChannel> obstacleEventChannel;

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnCreate() override;
    void OnEnable() override;

    // The tree the player has just selected.
    void SetTarget(Obstacles::Obstacle& obstacle);
    // On every hit on any tree; only hits in the player's lane with a tree selected touch the circle.
    void PlaceCircle(const DealDamageInfo& info);
    // On deselection of a living player-lane tree: the circle goes at once.
    void HideCircleInstant(Obstacles::Obstacle& obstacle);
    // On destruction of a player-lane tree: the circle plays its hide.
    void HideCircle(Obstacles::Obstacle& obstacle);

    Obstacles::Obstacle* Target() const { return _target.Get(); }

private:
    // Moves the tree's multiply point towards the racer of the last refreshing hit and shows the circle
    // following it.
    void Show();
    Engine::Routine ShowWhenReady();

    Engine::Ref<Obstacles::Obstacle> _target;
    Engine::Ref<Unit> _damageDealer;
};

} // namespace Gameplay::Character
