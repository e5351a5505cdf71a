/*
 * Turns arrivals at a level's finish trigger into one race result. Load subscribes to the trigger,
 * OnEntered judges the arriving unit by its runtime type, and Disarm drops the subscription.
 */
#include "game/level/win_lose_checker.h"

#include "engine/core/log.h"
#include "game/character/enemy.h"
#include "game/character/player.h"
#include "game/character/unit.h"
#include "game/level/level_info.h"

namespace Level {

void WinLoseChecker::Load(const LevelInfo& level) {
    // Has to run while _finishTrigger still refers to the previous trigger; after the assignment
    // below that handler could no longer be removed.
    Disarm();
    _finishTrigger = level.FinishTrigger();
    if (FinishTrigger* trigger = _finishTrigger.Get()) {
        trigger->Entered.Add(this, &WinLoseChecker::OnEntered);
    } else {
        Engine::Log::Error("WinLoseChecker: level '" + level.GetNode().Name() +
                           "' has no finish trigger; the race cannot be decided");
    }
}

void WinLoseChecker::OnDisable() {
    Disarm();
}

void WinLoseChecker::Disarm() {
    if (FinishTrigger* trigger = _finishTrigger.Get()) {
        trigger->Entered.Remove(this, &WinLoseChecker::OnEntered);
    }
}

void WinLoseChecker::OnEntered(Gameplay::Character::Unit* unit) {
    _winner = unit;
    if (!unit) {
        return;
    }
    bool victory;
    if (dynamic_cast<Gameplay::Character::Player*>(unit)) {
        victory = true;
    } else if (dynamic_cast<Gameplay::Character::Enemy*>(unit)) {
        victory = false;
    } else {
        return;
    }
    // Disarming and storing the result come before the raise, so a Won listener reads the final
    // Victory, and a Load it calls keeps its new subscription.
    Disarm();
    _victory = victory;
    if (Won.HasListeners()) {
        Won.Raise();
    }
}

} // namespace Level
