/*
 * Shows a location's levels as a row of tinted segments, with the icons of two locations. Load
 * sets the icons and calls FillParts, which reuses the segments in _parts, takes missing ones from
 * the pool, hides the surplus and has FitContainer size the row. Surplus segments are not returned
 * to the pool but stay in _parts for a later Load, so index b is always the segment of level b.
 */
#include "game/ui/locations_progress_bar.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/pool/pool_manager.h"

#include <algorithm>
#include <string>

namespace Ui::Components {

void LocationsProgressBar::Load(const LocationProgressInfo& info) {
    if (Engine::Image* image = currentLocationImage.Get()) {
        image->SetSprite(info.LocationsIcons[0]);
    }
    if (Engine::Image* image = nextLocationImage.Get()) {
        image->SetSprite(info.LocationsIcons[1]);
    }
    FillParts(info.Steps, info.LevelIndex);
}

void LocationsProgressBar::FillParts(int steps, int currentStep) {
    // A negative count is raised to 0 first, as the cast would turn it into a huge size.
    const size_t wanted = static_cast<size_t>(std::max(steps, 0));
    // Covers segments left from a longer row too: with 5 in _parts and 3 wanted there are 5
    // passes, the last two only hiding.
    const size_t count = std::max(wanted, _parts.size());
    Engine::Node* container = partsContainer ? &partsContainer->GetNode() : &GetNode();
    for (size_t b = 0; b < count; ++b) {
        if (b >= wanted) {
            if (LocationProgressPart* leftOver = _parts[b].Get()) {
                leftOver->GetNode().SetActive(false);
            }
            continue;
        }
        if (b < _parts.size()) {
            if (LocationProgressPart* part = _parts[b].Get()) {
                part->GetNode().SetActive(true);
            }
        } else {
            Pool::PoolManager* pool = Pool::PoolManager::Instance();
            if (!pool || !partPrefab) {
                Engine::Log::Error("LocationsProgressBar '" + GetNode().Name() +
                                   "': " + (!pool ? "no pool" : "no segment template") + " to make segment " +
                                   std::to_string(b) + " of " + std::to_string(wanted));
                // This branch is reached only past the end of _parts, so stopping leaves no
                // surplus segment showing, and the error is logged once instead of for each
                // segment.
                break;
            }
            // Here b equals _parts.size(), so the new segment lands at index b.
            _parts.push_back(pool->PopOrCreate(partPrefab.Get(), container));
        }
        if (LocationProgressPart* part = _parts[b].Get()) {
            part->SetColor(ColorOf(static_cast<int>(b), currentStep));
        }
    }
    FitContainer(steps);
}

Engine::ColorRGBA8 LocationsProgressBar::ColorOf(int index, int currentStep) const {
    // With a currentStep of 2, segments 0 and 1 are completed, 2 is current and 3 onwards are
    // locked.
    if (index < currentStep) {
        return completedColor;
    }
    return index > currentStep ? lockedColor : currentColor;
}

void LocationsProgressBar::FitContainer(int steps) {
    Engine::RectTransform* container = partsContainer.Get();
    const LocationProgressPart* prefab = partPrefab.Get();
    // With no steps the container keeps its earlier width.
    if (!container || !prefab || steps <= 0) {
        return;
    }
    const auto* prefabRect = prefab->GetNode().GetComponent<Engine::RectTransform>();
    const float width = prefabRect ? prefabRect->Size().x : 0.0f;
    const float spacing = horizontalLayout ? horizontalLayout->Spacing() : 0.0f;
    // Gaps lie only between segments, so there is one fewer: 4 steps of width 50 with a spacing of
    // 10 give 200 + 30 = 230.
    container->SetSizeWithCurrentAnchors(0, width * static_cast<float>(steps) +
                                                spacing * static_cast<float>(steps - 1));
}

void LocationsProgressBar::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("currentLocationImage", currentLocationImage);
    visitor.Field("nextLocationImage", nextLocationImage);
    visitor.Field("completedColor", completedColor);
    visitor.Field("currentColor", currentColor);
    visitor.Field("lockedColor", lockedColor);
    visitor.Field("partsContainer", partsContainer);
    visitor.Field("horizontalLayout", horizontalLayout);
    visitor.Field("partPrefab", partPrefab);
}

} // namespace Ui::Components
