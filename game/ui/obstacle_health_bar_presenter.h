#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/obstacles/obstacle.h"
#include "game/obstacles/obstacle_event_channel.h"
#include "game/ui/main_camera_ref.h"

namespace Ui::Components {

class HealthCellsBar;
class SnapUiToWorldPoint;

// Shows the health bar over the tree the player selects, keeps it on the tree's health point and follows
// that tree's health until it is deselected. It listens from creation until it is first disabled and
// does not listen again after, so it belongs on a node that stays active through the race.
class ObstacleHealthBarPresenter : public Engine::Component {
public:
    Engine::Ref<HealthCellsBar> healthBar;
    Engine::Ref<Gameplay::Obstacles::ObstacleEventChannel> obstacleEventChannel;

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnCreate() override;
    void OnDisable() override;

    void Select(Gameplay::Obstacles::Obstacle& obstacle);
    void Deselect(Gameplay::Obstacles::Obstacle& obstacle);

    // The tree shown; none before the first selection or once that tree is gone.
    Gameplay::Obstacles::Obstacle* ShownObstacle() const { return _obstacle.Get(); }

private:
    // Every change of the shown tree's health; the event's own values are not used, the tree's are.
    void UpdateHealth(float percent, bool smooth);

    MainCameraRef _camera;
    Engine::Ref<Gameplay::Obstacles::Obstacle> _obstacle;
    Engine::Ref<SnapUiToWorldPoint> _snapUiToWorldPoint;
};

} // namespace Ui::Components
