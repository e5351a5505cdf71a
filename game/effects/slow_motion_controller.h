#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/tween/sequence.h"
#include "game/effects/slow_motion_animation.h"

namespace Packages::SlowMotion {

// Enters and leaves slow motion through two recipes. The time scale and the physics step belong to the
// scene's clock, not to this component, so whoever ends a level calls Reset to be sure time runs
// normally again.
class SlowMotionController : public Engine::Component {
public:
    static constexpr float DefaultFixedDeltaTime = SlowMotionAnimation::DefaultFixedDeltaTime;

    Engine::Ref<SlowMotionAnimation> enterSlowAnimation;
    Engine::Ref<SlowMotionAnimation> exitSlowAnimation;

    void Reflect(Engine::FieldVisitor& visitor) override;

    // Plays the enter recipe; a sequence still running is left to run beside it.
    void Activate();
    // Kills the running sequence where it stands (without completing it) and plays the exit recipe.
    void Deactivate();
    // Kills the running sequence; time scale 1 and the default physics step at once.
    void Reset();

    // The sequence started last; an empty handle at first.
    const Engine::Sequence& Animation() const { return _animation; }

private:
    Engine::Sequence PlayOrReport(const SlowMotionAnimation* animation, const char* field) const;

    Engine::Sequence _animation;
};

} // namespace Packages::SlowMotion
