#pragma once

#include "game/analytics/level_result.h"

namespace Gameplay::Character {
class UnitsController;
}
namespace Services::Analytics {
class LevelsProgressionСompiler;
}

namespace States {

// Compiles the level-finish record with the result and the roster player's progress, and sends it when a
// record could be compiled. Nothing happens without a compiler.
void ReportFinish(Services::Analytics::LevelsProgressionСompiler* compiler,
                  Services::Analytics::LevelResult result, const Gameplay::Character::UnitsController* units);

} // namespace States
