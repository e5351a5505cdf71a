#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/level/level_info.h"

namespace Gameplay::Character {
class Player;
class UnitsController;
} // namespace Gameplay::Character

namespace Gameplay {

// Holds the level copy in play and puts the roster on it.
//
//   gameplayController.Load(*level);   // on every level load
//   gameplayController.Reset();        // racers back on the level's spawn points between races
//
// Level() reads null once its copy is destroyed, and Reset then does nothing, so a reset between the
// destruction of one copy and the load of the next never touches the old copy's spawn points.
class GameplayController : public Engine::Component {
public:
    Level::LevelInfo* Level() const { return Engine::IsPresent(_level) ? _level.Get() : nullptr; }
    void SetLevel(Level::LevelInfo* level) { _level = level; }
    // The roster's player racer; null without a roster.
    Character::Player* Player() const;

    // Takes levelInfo into play: the racers on its spawn points, the rivals on its patterns, the progress
    // range from its start point's z to its finish point's z. A level without one of the two points is
    // logged and keeps the previous range.
    void Load(Level::LevelInfo& levelInfo);
    // Only while the level is present: every racer reset, then placed on the level's spawn points.
    void Reset();
    void Activate();
    void Deactivate();

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    Engine::Ref<Character::UnitsController> _unitsController;
    Engine::Ref<Level::LevelInfo> _level;
};

} // namespace Gameplay
