/*
 * Keeps the level's start and finish z as a range and converts positions into progress along it.
 * For a course from z 10 to 210, a racer at z 60 is at 50 / 200 = 0.25.
 */
#include "game/character/units_progression_calculator.h"

#include "game/utilities/range.h"

namespace Gameplay::Character {

void UnitsProgressionCalculator::Load(float startZ, float endZ) {
    _levelLengthRange = Others::FloatRange(startZ, endZ);
}

float UnitsProgressionCalculator::GetProgression(float positionZ) const {
    return Others::Range::InverseLerp(_levelLengthRange, positionZ);
}

} // namespace Gameplay::Character
