/*
 * Ties the world-marker component classes to the strings by which the type registry knows them, in
 * a single function that holds no state of its own.
 */
#include "game/ui/marker_types.h"

#include "engine/content/type_registry.h"
#include "game/ui/bounds_anchored_position_clamp.h"
#include "game/ui/health_bar.h"
#include "game/ui/health_bar_cell.h"
#include "game/ui/health_bar_fill.h"
#include "game/ui/health_cells_bar.h"
#include "game/ui/obstacle_health_bar_presenter.h"
#include "game/ui/radius_anchored_position_clamp.h"
#include "game/ui/snap_ui_to_world_point.h"
#include "game/ui/snap_ui_to_world_position.h"
#include "game/ui/target_circle.h"

namespace Ui {

// The names are literals, not derived from the classes, so renaming a class in C++ leaves content
// untouched, while changing a string breaks content that still uses the old one.
void RegisterMarkerTypes(Engine::TypeRegistry& registry) {
    using namespace Components;
    registry.Register<SnapUiToWorldPoint>("SnapUiToWorldPoint");
    registry.Register<SnapUiToWorldPosition>("SnapUiToWorldPosition");
    registry.Register<HealthBarCell>("HealthBarCell");
    registry.Register<HealthBarFill>("HealthBarFill");
    registry.Register<HealthCellsBar>("HealthCellsBar");
    registry.Register<ObstacleHealthBarPresenter>("ObstacleHealthBarPresenter");
    registry.Register<HealthBar>("HealthBar");
    registry.Register<TargetCircle>("TargetCircle");
    registry.Register<BoundsAnchoredPositionClamp>("BoundsAnchoredPositionClamp");
    registry.Register<RadiusAnchoredPositionClamp>("RadiusAnchoredPositionClamp");
}

} // namespace Ui
