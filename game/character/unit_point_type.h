#pragma once

#include "engine/content/enum_names.h"

namespace Gameplay::Character {

// Named attachment points on a racer's model. The game itself asks only for Center (hit rays, target
// searches, raft filling); the others are for designers' effects.
enum class UnitPointType : int {
    Head = 0,
    Center = 1,
    LeftHand = 2,
    RightHand = 3,
    Answer = 4,
    Chest = 5,
};
ENGINE_ENUM_NAMES(UnitPointType, Head, Center, LeftHand, RightHand, Answer, Chest)

} // namespace Gameplay::Character
