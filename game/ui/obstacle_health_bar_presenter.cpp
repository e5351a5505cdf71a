/*
 * Links obstacle selection to a single shared health bar. Selecting a tree remembers it,
 * subscribes to its health, and places and fills the bar; deselecting undoes the subscription and
 * hides the bar. The remembered tree ties the steps together, since later health events and the
 * unsubscribing go through it and not through event arguments.
 */
#include "game/ui/obstacle_health_bar_presenter.h"

#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "game/character/health.h"
#include "game/obstacles/obstacle.h"
#include "game/obstacles/obstacle_event_channel.h"
#include "game/ui/health_cells_bar.h"
#include "game/ui/snap_ui_to_world_point.h"

namespace Ui::Components {

using Gameplay::Obstacles::Obstacle;

void ObstacleHealthBarPresenter::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("healthBar", healthBar);
    visitor.Field("obstacleEventChannel", obstacleEventChannel);
}

void ObstacleHealthBarPresenter::OnCreate() {
    // Looks the camera up early; the result is not needed here, and Select asks again if none was
    // found.
    _camera.Get();
    if (HealthCellsBar* bar = healthBar.Get()) {
        // The snapping component is looked for on the bar's own node, so without a bar there is
        // none either.
        _snapUiToWorldPoint = bar->GetNode().GetComponent<SnapUiToWorldPoint>();
    }
    if (Gameplay::Obstacles::ObstacleEventChannel* channel = obstacleEventChannel.Get()) {
        channel->Selected.Add(this, &ObstacleHealthBarPresenter::Select);
        channel->Deselected.Add(this, &ObstacleHealthBarPresenter::Deselect);
    }
}

void ObstacleHealthBarPresenter::OnDisable() {
    if (Gameplay::Obstacles::ObstacleEventChannel* channel = obstacleEventChannel.Get()) {
        channel->Selected.Remove(this, &ObstacleHealthBarPresenter::Select);
        channel->Deselected.Remove(this, &ObstacleHealthBarPresenter::Deselect);
    }
    // The health subscription is separate from the channel's, so it has to be dropped as well, or
    // a tree still selected would keep calling this component.
    if (Obstacle* obstacle = _obstacle.Get()) {
        if (Gameplay::Character::Health* health = obstacle->Health()) {
            health->Changed.Remove(this, &ObstacleHealthBarPresenter::UpdateHealth);
        }
    }
}

void ObstacleHealthBarPresenter::Select(Obstacle& obstacle) {
    _obstacle = &obstacle;
    Gameplay::Character::Health* health = obstacle.Health();
    if (health) {
        health->Changed.Add(this, &ObstacleHealthBarPresenter::UpdateHealth);
    }
    HealthCellsBar* bar = healthBar.Get();
    if (bar) {
        Engine::Camera* camera = _camera.Get();
        const Engine::Node* point = obstacle.HealthPoint();
        // The bar is placed on the tree's screen position as it appears. Lacking a camera or a
        // health point, it is only activated and stays where it was.
        if (camera && point) {
            bar->Show(camera->WorldToScreenPoint(point->Position()));
        } else {
            bar->GetNode().SetActive(true);
        }
        if (health) {
            bar->LoadHealth(health->Value(), health->Max());
        }
    }
    if (SnapUiToWorldPoint* snap = _snapUiToWorldPoint.Get()) {
        snap->SetPoint(obstacle.HealthPoint());
    }
}

// _obstacle is not cleared, so ShownObstacle() goes on answering with the last tree after
// deselection.
void ObstacleHealthBarPresenter::Deselect(Obstacle& /*obstacle*/) {
    if (SnapUiToWorldPoint* snap = _snapUiToWorldPoint.Get()) {
        snap->ResetPoint();
    }
    // The tree remembered at selection, whichever the channel names.
    if (Obstacle* shown = _obstacle.Get()) {
        if (Gameplay::Character::Health* health = shown->Health()) {
            health->Changed.Remove(this, &ObstacleHealthBarPresenter::UpdateHealth);
        }
    }
    if (HealthCellsBar* bar = healthBar.Get()) {
        bar->Hide();
    }
}

// The second argument passed to the bar comes from the size of the drop: health going from 5 to 3
// gives 2, which is more than 1, so true; from 5 to 4 gives false.
void ObstacleHealthBarPresenter::UpdateHealth(float /*percent*/, bool /*smooth*/) {
    const Obstacle* obstacle = _obstacle.Get();
    const Gameplay::Character::Health* health = obstacle ? obstacle->Health() : nullptr;
    HealthCellsBar* bar = healthBar.Get();
    if (!health || !bar) {
        return;
    }
    // A hit of more than one point was multiplied.
    bar->UpdateHealth(health->Percent(), health->PreviousValue() - health->Value() > 1);
}

} // namespace Ui::Components
