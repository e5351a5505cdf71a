/*
 * Exposes the three text references to the field visitor; showing and hiding come from the base
 * panel.
 */
#include "game/ui/complete_panel.h"

#include "engine/content/field_visitor.h"
#include "engine/ui/text.h"

namespace Ui::Panels {

void CompletePanel::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("levelText", levelText);
    visitor.Field("scoreText", scoreText);
    visitor.Field("bestScoreText", bestScoreText);
}

} // namespace Ui::Panels
