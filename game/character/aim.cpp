/*
 * Tints the marker image with one of two designer colours, through the image handle looked up at
 * each call. No on/off state is kept, so the latest call decides the colour.
 */
#include "game/character/aim.h"

#include "engine/content/field_visitor.h"
#include "engine/ui/image.h"

namespace Gameplay::Character {

void Aim::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("activatedColor", activatedColor);
    visitor.Field("deactivatedColor", deactivatedColor);
    visitor.Field("image", image);
}

void Aim::Activate() {
    if (Engine::Image* marker = image.Get()) {
        marker->SetColor(activatedColor.ToColor());
    }
}

void Aim::Deactivate() {
    if (Engine::Image* marker = image.Get()) {
        marker->SetColor(deactivatedColor.ToColor());
    }
}

} // namespace Gameplay::Character
