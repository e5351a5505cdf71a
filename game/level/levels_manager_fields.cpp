// LevelsManager's designer fields. They live apart from levels_manager.cpp because that file reads and
// writes saved values, and the saved-record header and the field-visitor header cannot be included in
// the same file yet (both declare Engine::ReflectedRecord).
#include "engine/content/field_visitor.h"
#include "game/level/levels_manager.h"

namespace Level {

void LevelsManager::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("settings", _settings);
}

} // namespace Level
