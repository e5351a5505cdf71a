#pragma once

namespace Gameplay::Character {

// The phase of a racer's attack, read by its attack states to decide between swinging and moving.
enum class AttackState : int {
    Inactive = 0,
    // Swinging at the target, one swing per attack clip.
    Active = 1,
    // The killing swing must end before the racer may switch between attacking and moving.
    WaitForFinish = 2,
};

} // namespace Gameplay::Character
