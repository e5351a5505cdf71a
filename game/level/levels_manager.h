#pragma once

#include "engine/content/initializable.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/level/level_info.h"
#include "game/level/levels_set.h"

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class ContentCheck;
} // namespace Engine

namespace Level {

// Keeps the player's place in the catalogue of locations and levels, and the saved counters: the level
// counter (1 for the first level ever played, one more per win, never wrapped), the races started and
// the completed cycles through all locations. After the last level of the last location the progression
// wraps to the first level of the first location, for ever.
//
// The position changes only through NextLevel (a win) and ResetLevel; a loss leaves it, so the same
// level is offered again. Locations without levels are passed over. Counters stop at the largest int
// instead of wrapping to negative values.
class LevelsManager : public Engine::Component, public Engine::IInitializable {
public:
    struct Settings {
        // The locations in play order ("locations/forest.json").
        std::vector<Engine::Ref<LevelsSet>> sets;

        template <typename Visitor> void Reflect(Visitor& visitor) { visitor.Field("sets", sets); }
    };

    static constexpr std::string_view LevelKey = "LevelKey";
    static constexpr std::string_view TotalGamesCountKey = "TotalGamesCountKey";
    static constexpr std::string_view LevelsLoopKey = "LevelsLoopKey";

    LevelsManager() = default;
    explicit LevelsManager(Settings settings) : _settings(std::move(settings)) {}

    const Settings& GetSettings() const { return _settings; }
    void SetSettings(Settings settings) { _settings = std::move(settings); }
    void Reflect(Engine::FieldVisitor& visitor) override;
    // A catalogue to play: at least one location, none of them null.
    void CheckContent(Engine::ContentCheck& check) const;

    // Loads the saved counters and resolves the level counter into a location and a level. Called once
    // by the composition root, before the state manager. Needs a first location with levels; without one
    // it logs an error and resolves no level (Info stays absent).
    void Initialize() override;
    // A race has started: TotalGamesPlayed + 1, saved.
    void IncrementTotalGamesPlayed();
    // After a win: Level + 1, saved, and the position moves to the next level template.
    void NextLevel();
    // Back to the first level of the first location with Level 1, saved. The other counters stay.
    void ResetLevel();
    // After a loss: the position stays where it is.
    void Reset() {}
    // Development tools: moves the position to a level of the catalogue (also to re-resolve the current one
    // after its template was rebuilt), with the level counter on its place in the catalogue. Saves
    // nothing, so the player's saved progress is what it was. False (and nothing changes) for a place the
    // catalogue does not have.
    bool SelectLevel(int setIndex, int levelIndex);
    // The progression wrapped past the last location: LevelsLoop + 1, saved.
    void IncrementLevelsLoop();

    int Level() const { return _level; }
    void SetLevel(int level) { _level = level; }
    // The template of the current level; null when none is resolved or it is gone.
    LevelInfo* Info() const { return _info.Get(); }
    void SetInfo(LevelInfo* info) { _info = info; }
    int TotalLevels() const { return _totalLevels; }
    void SetTotalLevels(int totalLevels) { _totalLevels = totalLevels; }
    int TotalGamesPlayed() const { return _totalGamesPlayed; }
    void SetTotalGamesPlayed(int count) { _totalGamesPlayed = count; }
    int LevelsLoop() const { return _levelsLoop; }
    void SetLevelsLoop(int count) { _levelsLoop = count; }
    // 1-based place of the current level in the whole catalogue.
    int LevelNumber() const { return _levelNumber; }
    void SetLevelNumber(int levelNumber) { _levelNumber = levelNumber; }

    int LevelIndex() const { return _levelIndex; }
    int SetIndex() const { return _setIndex; }
    // The current location; null when there is none.
    LevelsSet* CurrentSet() const;
    // The location after the current one, the first after the last; null when there are none.
    LevelsSet* NextSet() const;
    bool IsRandomLevel() const { return false; }
    // True once the start-up resolution has wrapped past the last location.
    bool SetsEnded() const { return _setsEnded; }

private:
    void ResolveLevel();
    void LoadNextLevel();
    // Moves to the next location; true when that wrapped to the first.
    bool SelectNextSet();
    void ComputeLevelNumber();
    // Number of levels of the location at `setIndex`; 0 for an absent location or an index out of range.
    int LevelsIn(int setIndex) const;
    LevelInfo* LevelAt(int setIndex, int levelIndex) const;
    int CountLevels() const;

    Settings _settings;
    int _level = 1;
    Engine::Ref<LevelInfo> _info;
    int _totalLevels = 0;
    int _setIndex = 0;
    int _levelIndex = 0;
    bool _setsEnded = false;
    int _totalGamesPlayed = 0;
    int _levelsLoop = 0;
    int _levelNumber = 1;
};

} // namespace Level
