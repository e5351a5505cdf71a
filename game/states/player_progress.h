#pragma once

namespace Gameplay::Character {
class UnitsController;
}

namespace States {

// The roster player's progress along the course (0 at the start line, 1 at the finish); 0 without a
// roster or a player in it.
float PlayerProgress(const Gameplay::Character::UnitsController* units);

} // namespace States
