#pragma once

#include "engine/scene/component.h"
#include "game/utilities/float_range.h"

namespace Gameplay::Character {

// Maps a world z onto the level's course: 0 at the start point, 1 at the finish point, clamped between.
// Progress depends on z alone and is not kept monotonic: a racer that falls back loses progress.
class UnitsProgressionCalculator : public Engine::Component {
public:
    // A new course for the level being loaded.
    void Load(float startZ, float endZ);
    // 0 when the start and finish stand at the same z.
    float GetProgression(float positionZ) const;

private:
    Others::FloatRange _levelLengthRange;
};

} // namespace Gameplay::Character
