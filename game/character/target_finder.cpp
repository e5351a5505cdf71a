/*
 * Gives up a target with the handle cleared first, so a Lost listener reading Target() gets none.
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

} // namespace Gameplay::Character
