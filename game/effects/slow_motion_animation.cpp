/*
 * Builds the tween sequence that moves the time scale to targetValue and, on request, the physics
 * step with it. The two tweens share target, duration and ease and run side by side. Their getters
 * and setters go straight to the engine clock.
 */
#include "game/effects/slow_motion_animation.h"

#include "engine/content/field_visitor.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

#include <algorithm>

namespace Packages::SlowMotion {

void SlowMotionAnimation::Reflect(Engine::FieldVisitor& visitor) {
    Asset::Reflect(visitor);
    visitor.Field("targetValue", targetValue).Min(0.0f);
    visitor.Field("duration", duration).Min(0.0f);
    visitor.Field("ease", ease);
    visitor.Field("useFixedDeltaTime", useFixedDeltaTime);
}

Engine::Sequence SlowMotionAnimation::Play() const {
    Engine::Sequence sequence = Engine::Tween::NewSequence();
    sequence.SetUpdate(true);
    sequence.Append(Engine::Tween::To([] { return Engine::Time::TimeScale(); },
                                      [](float scale) { Engine::Time::SetTimeScale(std::max(scale, 0.0f)); },
                                      targetValue, duration)
                        .SetEase(ease)
                        .SetUpdate(true));
    if (useFixedDeltaTime) {
        // The tween runs on a factor of the default step rather than on seconds, so that it can
        // share targetValue: a current step of 0.01 reads as 0.5, and a target of 0.2 ends at 0.2
        // * 0.02 = 0.004.
        sequence.Join(Engine::Tween::To([] { return Engine::Time::FixedDeltaTime() / DefaultFixedDeltaTime; },
                                        [](float factor) {
                                            // The floor takes over below a factor of 0.05: 0.03
                                            // would give 0.0006, so 0.001 is set instead.
                                            Engine::Time::SetFixedDeltaTime(
                                                std::max(factor * DefaultFixedDeltaTime, MinFixedDeltaTime));
                                        },
                                        targetValue, duration)
                          .SetEase(ease)
                          .SetUpdate(true));
    }
    return sequence;
}

} // namespace Packages::SlowMotion
