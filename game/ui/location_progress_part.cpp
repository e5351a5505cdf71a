/*
 * Tints the segment's image, doing nothing when there is none, and adds that image to the fields
 * its pooled base class reflects.
 */
#include "game/ui/location_progress_part.h"

#include "engine/content/field_visitor.h"
#include "engine/ui/image.h"

namespace Ui::Components {

void LocationProgressPart::SetColor(Engine::ColorRGBA8 color) {
    if (Engine::Image* shown = image.Get()) {
        shown->SetColor(color.ToColor());
    }
}

void LocationProgressPart::Reflect(Engine::FieldVisitor& visitor) {
    Pool::PoolObject::Reflect(visitor);
    visitor.Field("image", image);
}

} // namespace Ui::Components
