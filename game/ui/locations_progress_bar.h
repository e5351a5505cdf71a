#pragma once

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/ui/location_progress_info.h"
#include "game/ui/location_progress_part.h"

#include <vector>

namespace Engine {
class HorizontalLayoutGroup;
class Image;
class RectTransform;
} // namespace Engine

namespace Ui::Components {

// The row of the current location's levels, one segment per level (completed, current, locked), between
// the icons of the current and the next location. Segments are made from the pool only when a location
// has more levels than any shown before; left-over segments of a longer location are hidden, never
// given back.
class LocationsProgressBar : public Engine::Component {
public:
    Engine::Ref<Engine::Image> currentLocationImage;
    Engine::Ref<Engine::Image> nextLocationImage;
    Engine::ColorRGBA8 completedColor;
    Engine::ColorRGBA8 currentColor;
    Engine::ColorRGBA8 lockedColor;
    // Parent of the segments; its width is set to fit them (an empty location leaves it as it is).
    Engine::Ref<Engine::RectTransform> partsContainer;
    Engine::Ref<Engine::HorizontalLayoutGroup> horizontalLayout;
    Engine::Ref<LocationProgressPart> partPrefab;

    const std::vector<Engine::Ref<LocationProgressPart>>& Parts() const { return _parts; }

    void Load(const LocationProgressInfo& info);

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    void FillParts(int steps, int currentStep);
    // The segment's tint for level `index` of a row whose current level is `currentStep`.
    Engine::ColorRGBA8 ColorOf(int index, int currentStep) const;
    void FitContainer(int steps);

    std::vector<Engine::Ref<LocationProgressPart>> _parts;
};

} // namespace Ui::Components
