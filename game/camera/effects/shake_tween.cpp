/*
 * Builds a position shake from the asset's settings, with equal strength on all three axes, and
 * hands the tween to the caller, who may kill it.
 */
#include "game/camera/effects/shake_tween.h"

#include "engine/content/field_visitor.h"
#include "engine/core/ref.h"
#include "engine/scene/node.h"

namespace Packages::Cam::Scripts {

void ShakeTween::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("shakeDuration", shakeDuration).Min(0.0f);
    visitor.Field("shakeStrength", shakeStrength).Min(0.0f);
    visitor.Field("shakeVibrato", shakeVibrato).Min(0);
}

Engine::Tween ShakeTween::Play(Engine::Node& node) const {
    const Engine::Vec3 start = node.Position();
    Engine::Ref<Engine::Node> shaken = &node;
    return Engine::Tween::ShakePosition(&node, shakeDuration, Engine::Vec3::One() * shakeStrength,
                                        shakeVibrato, 90.0f, false, true)
        .OnComplete([shaken, start] {
            // The tween can outlast this call, so the node is held by a Ref and checked before
            // use.
            if (shaken) {
                shaken->SetPosition(start);
            }
        });
}

} // namespace Packages::Cam::Scripts
