#include "game/ui/progress_levels.h"

#include "engine/content/field_visitor.h"
#include "engine/ui/text.h"

#include <string>

namespace Ui::Components {

void ProgressLevels::UpdateLevels(int current) {
    if (Engine::Text* text = currentLevelText.Get()) {
        text->SetText(std::to_string(current));
    }
    if (Engine::Text* text = nextLevelText.Get()) {
        // The level counter stops at the largest int; its successor is counted in 64 bits.
        text->SetText(std::to_string(static_cast<long long>(current) + 1));
    }
}

void ProgressLevels::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("currentLevelText", currentLevelText);
    visitor.Field("nextLevelText", nextLevelText);
}

} // namespace Ui::Components
