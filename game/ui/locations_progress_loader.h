#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/ui/location_progress_info.h"
#include "game/ui/locations_progress_bar.h"

namespace Level {
class LevelsManager;
} // namespace Level

namespace Ui::Components {

// Fills the location row from the level progression on every level load: the current location's levels
// with the current one marked, and the icons of this location and the next (the first after the last).
class LocationsProgressLoader : public Engine::Component {
public:
    Engine::Ref<LocationsProgressBar> bar;

    // Without a current location nothing is shown and an error is logged.
    void Load();
    const LocationProgressInfo& Info() const { return _info; }

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    Engine::Ref<Level::LevelsManager> _levelsManager;
    LocationProgressInfo _info;
};

} // namespace Ui::Components
