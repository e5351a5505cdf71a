#pragma once

#include "engine/core/ref.h"
#include "game/analytics/finish_level_progression_data.h"
#include "game/analytics/level_result.h"
#include "game/analytics/start_level_progression_data.h"

namespace Engine {
class FieldVisitor;
} // namespace Engine

namespace Level {
class LevelsManager;
} // namespace Level

namespace Services::Analytics {

// Compiles the records of the level analytics events from the level progression (the С of the name is
// the Cyrillic Es, kept as the game has always spelled it):
//
//   if (compiler.StartGame())
//   AnalyticsManager::TrackStartLevelProgression(compiler.StartLevelProgressionData());
//
// The level fields are read from the progression at the moment of each call, so a finish compiled after
// a win has already advanced the progression describes the level that follows the won one. A record
// needs the level manager and its current level template; without them nothing is compiled, the last
// record stays, a warning is logged and the call answers false, so a caller (the teardown's "Leave"
// report) sends nothing built from what is gone. The race's progress comes in as a plain value.
class LevelsProgressionСompiler {
public:
    static constexpr const char* LevelNamePrefix = "Level_";
    static constexpr const char* ClassicGameMode = "Classic";

    // A race starts now: remembers the scaled game time and compiles the start record.
    bool StartGame();
    // A race ended with `result` and the player's `progress`: compiles the finish record, its time
    // measured from the last StartGame (from start-up before the first race).
    bool FinishGame(LevelResult result, float progress);

    const struct StartLevelProgressionData& StartLevelProgressionData() const { return _startData; }
    void SetStartLevelProgressionData(const struct StartLevelProgressionData& data) { _startData = data; }
    const struct FinishLevelProgressionData& FinishLevelProgressionData() const { return _finishData; }
    void SetFinishLevelProgressionData(const struct FinishLevelProgressionData& data) { _finishData = data; }

    // Dependency "levelsManager", filled by the composition root.
    void Reflect(Engine::FieldVisitor& visitor);

private:
    bool Compile(struct StartLevelProgressionData& data, const char* call) const;

    Engine::Ref<Level::LevelsManager> _levelsManager;
    float _startGameTime = 0.0f;
    struct StartLevelProgressionData _startData;
    struct FinishLevelProgressionData _finishData;
};

} // namespace Services::Analytics
