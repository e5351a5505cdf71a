#pragma once

#include "engine/content/asset.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"

namespace Packages::SlowMotion {

// A designer's recipe for entering or leaving slow motion: the time scale eases from wherever it stands
// to targetValue over duration seconds of real time (the slowing cannot slow itself), and with
// useFixedDeltaTime the physics step follows in proportion, so physics keeps the same number of steps
// per second of scaled time. Shared by reference; it keeps no running state.
//
// Eases that overshoot (back, elastic) cannot push the clock out of range: the time scale never goes
// below 0 and the physics step never below MinFixedDeltaTime.
class SlowMotionAnimation : public Engine::Asset {
public:
    // The physics step at a time-scale factor of 1.
    static constexpr float DefaultFixedDeltaTime = 0.02f;
    // The shortest physics step slow motion sets; a factor near 0 would otherwise ask for a step the
    // clock refuses or a flood of steps per frame.
    static constexpr float MinFixedDeltaTime = 0.001f;

    float targetValue = 1.0f;
    float duration = 0.3f;
    Engine::Ease ease = Engine::Ease::OutQuad;
    bool useFixedDeltaTime = false;

    void Reflect(Engine::FieldVisitor& visitor) override;

    // A started sequence on unscaled time, in the scene being run.
    Engine::Sequence Play() const;
};

} // namespace Packages::SlowMotion
