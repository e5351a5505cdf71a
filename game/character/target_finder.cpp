/*
 * Both ways of giving up a tree raise Lost with the former target, but handlers find Target()
 * already null in LoseTarget and still set in TakeSearchResult.
 */
#include "game/character/target_finder.h"

namespace Gameplay::Character {

void TargetFinder::LoseTarget() {
    Obstacles::Obstacle* former = target.Get();
    if (!former) {
        return;
    }
    target = nullptr;
    InvokeLost(former);
}

void TargetFinder::TakeSearchResult(Obstacles::Obstacle* chosen) {
    Obstacles::Obstacle* current = target.Get();
    if (chosen == current) {
        return;
    }
    if (current) {
        InvokeLost(current);
    }
    target = chosen;
    if (chosen) {
        InvokeFound(chosen);
    }
}

} // namespace Gameplay::Character
