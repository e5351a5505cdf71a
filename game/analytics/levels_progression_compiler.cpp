/*
 * Fills the start and finish records from the current level and the game clock. Both go through
 * Compile for the level fields and are stored only when it succeeds; StartGame also sets the time
 * from which FinishGame measures.
 */
#include "game/analytics/levels_progression_compiler.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "game/level/level_info.h"
#include "game/level/levels_manager.h"

#include <string>

namespace Services::Analytics {

void LevelsProgressionСompiler::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Dependency("levelsManager", _levelsManager);
}

bool LevelsProgressionСompiler::StartGame() {
    // Set before compiling, so the race is timed even when no start record can be made.
    _startGameTime = static_cast<float>(Engine::Time::GameTime());
    // The struct keyword is needed: inside the class the plain name means the accessor method.
    struct StartLevelProgressionData data;
    if (!Compile(data, "StartGame")) {
        return false;
    }
    _startData = std::move(data);
    return true;
}

bool LevelsProgressionСompiler::FinishGame(LevelResult result, float progress) {
    struct FinishLevelProgressionData data;
    // Compile sees only the inherited level fields; the outcome is added below.
    if (!Compile(data, "FinishGame")) {
        return false;
    }
    data.LevelResult = std::string(Engine::EnumToName(result));
    data.Continue = 0;
    // A start at 12.5 and a finish at 72.5 give 60 seconds.
    data.Time = static_cast<float>(Engine::Time::GameTime()) - _startGameTime;
    data.Progress = progress;
    _finishData = std::move(data);
    return true;
}

bool LevelsProgressionСompiler::Compile(struct StartLevelProgressionData& data, const char* call) const {
    const Level::LevelsManager* manager = _levelsManager.Get();
    const Level::LevelInfo* level = manager ? manager->Info() : nullptr;
    // Covers both a missing manager and a manager without a current level.
    if (!level) {
        Engine::Log::Warning(std::string("LevelsProgressionСompiler.") + call + ": " +
                             (manager ? "the level manager has no current level" : "no level manager") +
                             "; nothing compiled");
        return false;
    }
    data.LevelNumber = manager->LevelNumber();
    data.LevelName = LevelNamePrefix + std::to_string(data.LevelNumber);
    data.TotalGamesPlayed = manager->TotalGamesPlayed();
    data.LevelDifficult = std::string(Engine::EnumToName(level->Difficult()));
    data.LevelType = std::string(Engine::EnumToName(level->Type()));
    data.LevelLoop = manager->LevelsLoop();
    data.LevelRandom = false;
    data.GameMode = ClassicGameMode;
    return true;
}

} // namespace Services::Analytics
