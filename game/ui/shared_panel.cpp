/*
 * Fills the level caption's text element, bound through Reflect, with the number exactly as passed
 * in: 7 gives "LEVEL 7".
 */
#include "game/ui/shared_panel.h"

#include "engine/content/field_visitor.h"
#include "engine/ui/text.h"

#include <string>

namespace Ui::Panels {

void SharedPanel::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("levelText", levelText);
}

void SharedPanel::UpdateLevel(int level) {
    if (Engine::Text* text = levelText.Get()) {
        text->SetText("LEVEL " + std::to_string(level));
    }
}

} // namespace Ui::Panels
