/*
 * Builds a local move from the asset's settings, along a given direction or opposite to the node's
 * forward.
 */
#include "game/camera/effects/zoom_tween.h"

#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"

namespace Packages::Cam::Scripts {

void ZoomTween::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("isSpeedBased", isSpeedBased);
    visitor.Field("duration", duration).Min(0.0f);
    visitor.Field("additionalDistance", additionalDistance);
    visitor.Field("ease", ease);
}

Engine::Tween ZoomTween::Run(Engine::Node& node, Engine::Vec3 direction) const {
    // The target is fixed at the call. The direction's length counts: a distance of 2 with a unit
    // direction moves 2 units.
    return Engine::Tween::LocalMove(&node, node.LocalPosition() + direction * additionalDistance, duration)
        .SetSpeedBased(isSpeedBased)
        .SetEase(ease);
}

Engine::Tween ZoomTween::Run(Engine::Node& node) const {
    return Run(node, -node.Forward());
}

} // namespace Packages::Cam::Scripts
