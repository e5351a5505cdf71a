#pragma once

#include "engine/core/vector2.h"
#include "game/input/input_position.h"
#include "game/input/input_state.h"
#include "game/input/input_time.h"

namespace Controllers {

// One touch sample, copied into every input event. The normalised deltas divide by the screen width
// (read at the call) and then by the height-to-width ratio fixed when the producer was made: both axes
// come out as fractions of the screen height, so a drag of one physical length reads the same either
// way.
struct InputResult {
    InputState State = InputState::None;
    InputTime Time;
    InputPosition Position;

    InputResult() = default;
    explicit InputResult(float ratio) : _ratio(ratio) {}

    Engine::Vec2 DeltaDown() const;
    Engine::Vec2 DeltaDownNormalized() const;
    Engine::Vec2 DeltaFrame() const;
    Engine::Vec2 DeltaFrameNormalized() const;
    float Ratio() const { return _ratio; }

private:
    Engine::Vec2 Normalize(Engine::Vec2 pixels) const;

    float _ratio = 1.0f;
};

} // namespace Controllers
