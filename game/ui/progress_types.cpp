/*
 * Enters the progress bar components and the location row's components in the type registry, each
 * under a fixed string.
 */
#include "game/ui/progress_types.h"

#include "engine/content/type_registry.h"
#include "game/ui/fill_bar.h"
#include "game/ui/location_progress_part.h"
#include "game/ui/locations_progress_bar.h"
#include "game/ui/locations_progress_loader.h"
#include "game/ui/progress_bar.h"
#include "game/ui/progress_levels.h"
#include "game/ui/progress_part_move.h"
#include "game/ui/units_progress_bar.h"

namespace Ui {

// The bars and the parts they look for or refer to are registered separately, because content
// places them as components of their own. The strings must keep matching the content that names
// them.
void RegisterProgressTypes(Engine::TypeRegistry& registry) {
    using namespace Components;
    registry.Register<FillBar>("FillBar");
    registry.Register<ProgressPartMove>("ProgressPartMove");
    registry.Register<ProgressLevels>("ProgressLevels");
    registry.Register<ProgressBar>("ProgressBar");
    registry.Register<UnitsProgressBar>("UnitsProgressBar");
    registry.Register<LocationProgressPart>("LocationProgressPart");
    registry.Register<LocationsProgressBar>("LocationsProgressBar");
    registry.Register<LocationsProgressLoader>("LocationsProgressLoader");
}

} // namespace Ui
