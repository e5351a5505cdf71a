#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Gameplay::Obstacles {

class Obstacle;
class ObstacleEventChannel;

// Carries out the destruction of felled trees: while enabled it answers every Destroyed on the channel
// with the tree's Hide. One per scene.
class ObstaclesManager : public Engine::Component {
public:
    Engine::Ref<ObstacleEventChannel> obstacleEventChannel;

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnObstacleDestroyed(Obstacle& obstacle);
};

} // namespace Gameplay::Obstacles
