#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/level/level_info.h"

namespace Gameplay::Character {
class Player;
class UnitsController;
} // namespace Gameplay::Character

namespace Gameplay {

// Holds the level copy in play and puts the roster on it: the racers on its spawn points, the rivals on
// its patterns, the progress range from its start to its finish. Reset puts the racers back on the
// spawn points between races, and does nothing while there is no level (before the first load, or once
// the copy is gone).
class GameplayController : public Engine::Component {
public:
    Level::LevelInfo* Level() const { return _level.Get(); }
    void SetLevel(Level::LevelInfo* level) { _level = level; }
    // The roster's player; null without a roster.
    Character::Player* Player() const;

    void Load(Level::LevelInfo& levelInfo);
    void Reset();
    void Activate();
    void Deactivate();

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    Engine::Ref<Character::UnitsController> _unitsController;
    Engine::Ref<Level::LevelInfo> _level;
};

} // namespace Gameplay
