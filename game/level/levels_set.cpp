/*
 * Ties a location's fields to their content names and checks its level list for holes.
 */
#include "game/level/levels_set.h"

#include "engine/content/field_visitor.h"

#include <string>

namespace Level {

void LevelsSet::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("icon", icon);
    visitor.Field("environmentSettings", environmentSettings);
    visitor.Field("fogSettings", fogSettings);
    visitor.Field("levels", levels);
}

std::string LevelsSet::Validate() const {
    // Stops at the first hole, counting from 0: if the second and third entries are unset, the
    // message names entry 1. An empty list passes.
    for (size_t i = 0; i < levels.size(); ++i) {
        if (!levels[i].IsSet()) {
            return "levels: entry " + std::to_string(i) + " has no level template";
        }
    }
    return {};
}

} // namespace Level
