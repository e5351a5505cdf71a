#include "game/level/levels_manager.h"

#include "engine/content/content_check.h"
#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/level/data_saver.h"

#include <algorithm>
#include <climits>
#include <string>

namespace Level {

namespace {

// Saved counters are outside input and may already sit at the largest int.
int PlusOne(int value) {
    return value < INT_MAX ? value + 1 : value;
}

} // namespace

void LevelsManager::Initialize() {
    _level = Services::DataSaver::GetIntProperty(LevelKey, 1);
    _totalGamesPlayed = Services::DataSaver::GetIntProperty(TotalGamesCountKey, 0);
    _levelsLoop = Services::DataSaver::GetIntProperty(LevelsLoopKey, 0);
    _totalLevels = CountLevels();
    ResolveLevel();
    ComputeLevelNumber();
}

void LevelsManager::IncrementTotalGamesPlayed() {
    _totalGamesPlayed = PlusOne(_totalGamesPlayed);
    Services::DataSaver::SaveProperty(TotalGamesCountKey, _totalGamesPlayed);
}

void LevelsManager::NextLevel() {
    _level = PlusOne(_level);
    Services::DataSaver::SaveProperty(LevelKey, _level);
    LoadNextLevel();
    ComputeLevelNumber();
}

void LevelsManager::ResetLevel() {
    _setIndex = 0;
    _levelIndex = 0;
    _level = 1;
    if (LevelsIn(0) > 0) {
        _info = LevelAt(0, 0);
    } else {
        Engine::Log::Error("LevelsManager on '" + GetNode().Name() +
                           "': there is no first location with levels; the current level stays");
    }
    Services::DataSaver::SaveProperty(LevelKey, _level);
    ComputeLevelNumber();
}

bool LevelsManager::SelectLevel(int setIndex, int levelIndex) {
    LevelInfo* info = LevelAt(setIndex, levelIndex);
    if (!info) {
        return false;
    }
    _setIndex = setIndex;
    _levelIndex = levelIndex;
    _info = info;
    ComputeLevelNumber();
    _level = _levelNumber;
    return true;
}

void LevelsManager::IncrementLevelsLoop() {
    _levelsLoop = PlusOne(_levelsLoop);
    Services::DataSaver::SaveProperty(LevelsLoopKey, _levelsLoop);
}

LevelsSet* LevelsManager::CurrentSet() const {
    const auto& sets = _settings.sets;
    if (_setIndex < 0 || static_cast<size_t>(_setIndex) >= sets.size()) {
        return nullptr;
    }
    return sets[static_cast<size_t>(_setIndex)].Get();
}

LevelsSet* LevelsManager::NextSet() const {
    const auto& sets = _settings.sets;
    if (sets.empty()) {
        return nullptr;
    }
    const size_t next = static_cast<size_t>(_setIndex) + 1;
    return next < sets.size() ? sets[next].Get() : sets.front().Get();
}

// Walks the level counter through the locations. The first time the walk wraps past the last location it
// drops all whole cycles at once, so a counter far beyond the catalogue costs one pass through it and
// lands where the step-by-step progression would: a counter that is an exact multiple of the catalogue
// size sits on the last level of the last location with levels.
void LevelsManager::ResolveLevel() {
    _setIndex = 0;
    _levelIndex = 0;
    if (_settings.sets.empty()) {
        Engine::Log::Error("LevelsManager on '" + GetNode().Name() +
                           "': no locations are set; no level is resolved");
        return;
    }
    if (LevelsIn(0) == 0) {
        Engine::Log::Error("LevelsManager on '" + GetNode().Name() +
                           "': the first location has no levels; no level is resolved");
        return;
    }
    int remaining = _level;
    bool cyclesSkipped = false;
    while (remaining > LevelsIn(_setIndex)) {
        remaining -= LevelsIn(_setIndex);
        const bool wrapped = SelectNextSet();
        if (wrapped && !cyclesSkipped) {
            _setsEnded = true;
            cyclesSkipped = true;
            remaining = ((remaining - 1) % _totalLevels) + 1;
        }
    }
    // A saved counter of 0 or below plays the first level (max first: the counter may be INT_MIN).
    _levelIndex = std::max(remaining, 1) - 1;
    _info = LevelAt(_setIndex, _levelIndex);
}

void LevelsManager::LoadNextLevel() {
    if (_totalLevels == 0) {
        return;
    }
    if (CountLevels() == 0) {
        Engine::Log::Error("LevelsManager on '" + GetNode().Name() +
                           "': no location has levels; the current level stays");
        return;
    }
    ++_levelIndex;
    if (_levelIndex >= LevelsIn(_setIndex)) {
        _levelIndex = 0;
        // Locations without levels are passed over; each wrap past the last location is one loop. Some
        // location has levels, so this stops within one round.
        do {
            if (SelectNextSet()) {
                IncrementLevelsLoop();
            }
        } while (LevelsIn(_setIndex) == 0);
    }
    _info = LevelAt(_setIndex, _levelIndex);
}

bool LevelsManager::SelectNextSet() {
    ++_setIndex;
    if (static_cast<size_t>(_setIndex) < _settings.sets.size()) {
        return false;
    }
    _setIndex = 0;
    return true;
}

void LevelsManager::ComputeLevelNumber() {
    int before = 0;
    for (int i = 0; i < _setIndex; ++i) {
        before += LevelsIn(i);
    }
    _levelNumber = 1 + before + _levelIndex;
}

int LevelsManager::LevelsIn(int setIndex) const {
    const auto& sets = _settings.sets;
    if (setIndex < 0 || static_cast<size_t>(setIndex) >= sets.size()) {
        return 0;
    }
    const LevelsSet* set = sets[static_cast<size_t>(setIndex)].Get();
    if (!set) {
        return 0;
    }
    return static_cast<int>(std::min<size_t>(set->levels.size(), INT_MAX));
}

LevelInfo* LevelsManager::LevelAt(int setIndex, int levelIndex) const {
    if (levelIndex < 0 || levelIndex >= LevelsIn(setIndex)) {
        return nullptr;
    }
    return _settings.sets[static_cast<size_t>(setIndex)]->levels[static_cast<size_t>(levelIndex)].Get();
}

int LevelsManager::CountLevels() const {
    size_t total = 0;
    for (size_t i = 0; i < _settings.sets.size(); ++i) {
        total += static_cast<size_t>(LevelsIn(static_cast<int>(i)));
    }
    return static_cast<int>(std::min<size_t>(total, INT_MAX));
}

void LevelsManager::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("settings", _settings);
}

void LevelsManager::CheckContent(Engine::ContentCheck& check) const {
    if (_settings.sets.empty()) {
        check.Fail("settings/sets", "the catalogue needs at least one location; the list is empty");
        return;
    }
    for (size_t i = 0; i < _settings.sets.size(); ++i) {
        if (!_settings.sets[i].IsSet()) {
            check.Fail("settings/sets/" + std::to_string(i), "a location file, not null");
            return;
        }
    }
}

} // namespace Level
