/*
 * Starts the enter and exit recipes and keeps the handle of the sequence started last in
 * _animation. Deactivate and Reset kill through that handle, so they reach only the latest
 * sequence.
 */
#include "game/effects/slow_motion_controller.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/time/time.h"

#include <string>

namespace Packages::SlowMotion {

void SlowMotionController::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("enterSlowAnimation", enterSlowAnimation);
    visitor.Field("exitSlowAnimation", exitSlowAnimation);
}

void SlowMotionController::Activate() {
    _animation = PlayOrReport(enterSlowAnimation.Get(), "enterSlowAnimation");
}

void SlowMotionController::Deactivate() {
    // Killed before the exit recipe starts, or both sequences would write the time scale at once.
    _animation.Kill();
    // With no exit recipe an empty handle is stored, and the clock stays where the killed sequence
    // left it.
    _animation = PlayOrReport(exitSlowAnimation.Get(), "exitSlowAnimation");
}

void SlowMotionController::Reset() {
    // The kill comes before the clock is written, since a live sequence would overwrite the values
    // on its next update.
    _animation.Kill();
    _animation = {};
    Engine::Time::SetTimeScale(1.0f);
    Engine::Time::SetFixedDeltaTime(DefaultFixedDeltaTime);
}

Engine::Sequence SlowMotionController::PlayOrReport(const SlowMotionAnimation* animation,
                                                    const char* field) const {
    if (!animation) {
        Engine::Log::Error("SlowMotionController '" + GetNode().Name() + "': no " + std::string(field));
        return {};
    }
    return animation->Play();
}

} // namespace Packages::SlowMotion
