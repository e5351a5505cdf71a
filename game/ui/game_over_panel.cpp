/*
 * Exposes the panel's four text references to the field visitor, each under the name of its
 * member.
 */
#include "game/ui/game_over_panel.h"

#include "engine/content/field_visitor.h"
#include "engine/ui/text.h"

namespace Ui::Panels {

void GameOverPanel::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("levelText", levelText);
    visitor.Field("progressText", progressText);
    visitor.Field("scoreText", scoreText);
    visitor.Field("bestScoreText", bestScoreText);
}

} // namespace Ui::Panels
