/*
 * Keeps an element's anchored position within a circle around its anchor, sized by a canvas scale
 * taken beforehand.
 */
#include "game/ui/radius_anchored_position_clamp.h"

#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"

namespace Ui::Components {

void RadiusAnchoredPositionClamp::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("radius", radius).Min(0.0f);
}

void RadiusAnchoredPositionClamp::Initialize(Engine::RectTransform& canvas) {
    // Read once, so a later canvas rescale needs another call; x stands for the whole scale.
    _scale = canvas.GetNode().LocalScale().x;
}

Engine::Vec3 RadiusAnchoredPositionClamp::Clamp(const Engine::RectTransform& element) const {
    const Engine::Vec2 anchored = element.AnchoredPosition();
    // Radius 100 at scale 2 allows 200, so (300, 400), of length 500, becomes (120, 160).
    return Engine::Vec3::ClampMagnitude({anchored.x, anchored.y, 0.0f}, radius * _scale);
}

} // namespace Ui::Components
