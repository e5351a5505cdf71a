/*
 * Joins the player's progress, the compiler and the analytics manager into one finish report.
 */
#include "game/states/report_finish.h"

#include "game/analytics/analytics_manager.h"
#include "game/analytics/levels_progression_compiler.h"
#include "game/states/player_progress.h"

namespace States {

void ReportFinish(Services::Analytics::LevelsProgressionСompiler* compiler,
                  Services::Analytics::LevelResult result,
                  const Gameplay::Character::UnitsController* units) {
    // FinishGame must come first and return true before the record is read; the progress is not
    // computed without a compiler.
    if (compiler && compiler->FinishGame(result, PlayerProgress(units))) {
        Services::Analytics::AnalyticsManager::TrackFinishLevelProgression(
            compiler->FinishLevelProgressionData());
    }
}

} // namespace States
