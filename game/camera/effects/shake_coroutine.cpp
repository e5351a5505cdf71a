/*
 * Runs the shake as a routine that resumes once a frame and counts elapsed time itself.
 */
#include "game/camera/effects/shake_coroutine.h"

#include "engine/content/field_visitor.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "engine/time/time.h"

namespace Packages::Cam::Scripts {

void ShakeCoroutine::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("power", power);
    visitor.Field("duration", duration);
}

void ShakeCoroutine::Play(Engine::Node& node) {
    StartRoutine(Shake(&node));
}

Engine::Routine ShakeCoroutine::Shake(Engine::Ref<Engine::Node> node) {
    const Engine::Vec3 origin = node->Position();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        Engine::Random& random = Engine::Random::Shared();
        const float a = random.Range(-1.0f, 1.0f);
        const float b = random.Range(-1.0f, 1.0f);
        // Offsets are taken from the origin, not the last position, so the node cannot drift.
        node->SetPosition({origin.x + a * power, origin.y + b * power, origin.z});
        // With a duration of 0.25 and frames of 0.1, three offsets are shown before the node
        // returns.
        elapsed += Engine::Time::DeltaTime();
        co_await Engine::NextFrame();
        // The node may be destroyed during the wait.
        if (!node) {
            co_return;
        }
    }
    node->SetPosition(origin);
}

} // namespace Packages::Cam::Scripts
