#pragma once

#include "engine/content/initializable.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/character/unit.h"
#include "game/level/finish_trigger.h"

namespace Level {

class LevelInfo;

// Decides the race: listens to the current level's finish trigger and takes the first player or rival to
// arrive as the winner. `Won` is raised once per race, inside the physics step of the deciding contact and
// for a defeat as well; the flow reads `Victory` afterwards to pick the result.
//
// Armed by Load until that first arrival, and disarmed by it, by the next Load and by disabling the
// checker, so a trigger of a previous level never reports again. `Winner` and `Victory` keep the last
// race's values until the next report. Every report writes `Winner`, even one from a racer that is
// neither the player nor a rival, which leaves the checker armed.
class WinLoseChecker : public Engine::Component, public Engine::IInitializable {
public:
    // The game state leaves the list from inside the raise: the room for that change is made at load.
    WinLoseChecker() { Won.Reserve(4); }

    Engine::Event<> Won;

    Gameplay::Character::Unit* Winner() const { return _winner.Get(); }
    void SetWinner(Gameplay::Character::Unit* winner) { _winner = winner; }
    bool Victory() const { return _victory; }
    void SetVictory(bool victory) { _victory = victory; }

    // Nothing to prepare: the checker is armed per level.
    void Initialize() override {}
    // Moves the report handler from the previous level's trigger to `level`'s.
    void Load(const LevelInfo& level);

    void OnDisable() override;

private:
    void OnEntered(Gameplay::Character::Unit* unit);
    void Disarm();

    Engine::Ref<FinishTrigger> _finishTrigger;
    Engine::Ref<Gameplay::Character::Unit> _winner;
    bool _victory = false;
};

} // namespace Level
