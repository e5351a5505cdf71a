/*
 * Exposes the palette's two fields to content files by name; no colour is applied here.
 */
#include "game/character/units_painter.h"

#include "engine/content/field_visitor.h"

namespace Gameplay::Character {

void UnitsPainter::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("playerColor", playerColor);
    visitor.Field("colors", colors);
}

} // namespace Gameplay::Character
