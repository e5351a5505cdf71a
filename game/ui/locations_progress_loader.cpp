/*
 * Gathers the level index, level count and icons from the level manager into one info object,
 * keeps it for Info() and passes it to the bar when one is set.
 */
#include "game/ui/locations_progress_loader.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "game/level/levels_manager.h"
#include "game/level/levels_set.h"

namespace Ui::Components {

void LocationsProgressLoader::Load() {
    const Level::LevelsManager* manager = _levelsManager.Get();
    const Level::LevelsSet* current = manager ? manager->CurrentSet() : nullptr;
    // Returning here leaves both _info and the row as the last successful load made them.
    if (!current) {
        Engine::Log::Error("LocationsProgressLoader: no current location to show");
        return;
    }
    const Level::LevelsSet* next = manager->NextSet();
    // Without a next set the current location's icon stands at both ends.
    _info = LocationProgressInfo(manager->LevelIndex(), static_cast<int>(current->levels.size()),
                                 {current->icon, next ? next->icon : current->icon});
    if (LocationsProgressBar* row = bar.Get()) {
        row->Load(_info);
    }
}

void LocationsProgressLoader::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("bar", bar);
    visitor.Dependency("levelsManager", _levelsManager);
}

} // namespace Ui::Components
