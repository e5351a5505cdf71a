/*
 * Binds a location's data to its content fields and rejects level lists that could not be played
 * through.
 */
#include "game/level/levels_set.h"

#include "engine/content/content_check.h"
#include "engine/content/field_visitor.h"

#include <string>

namespace Level {

void LevelsSet::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("icon", icon);
    visitor.Field("environmentSettings", environmentSettings);
    visitor.Field("fogSettings", fogSettings);
    visitor.Field("levels", levels);
}

void LevelsSet::CheckContent(Engine::ContentCheck& check) const {
    if (levels.empty()) {
        check.Fail("levels", "a location needs at least one level; the list is empty");
        return;
    }
    // Stops at the first unset entry and reports its zero-based index: in a list of three with the
    // second unset, the failure is at "levels/1".
    for (size_t i = 0; i < levels.size(); ++i) {
        if (!levels[i].IsSet()) {
            check.Fail("levels/" + std::to_string(i),
                       "entry " + std::to_string(i) + " has no level template");
            return;
        }
    }
}

} // namespace Level
