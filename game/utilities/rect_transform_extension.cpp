/*
 * Changes one component of a rectangle's anchored position or size delta by reading the whole
 * vector, replacing the component and writing the vector back. The other component is written back
 * as it was read, so setting x and then y keeps both changes.
 */
#include "game/utilities/rect_transform_extension.h"

#include "engine/ui/rect_transform.h"

namespace Extensions {

void RectTransformExtension::SetAnchoredX(Engine::RectTransform& rect, float value) {
    Engine::Vec2 position = rect.AnchoredPosition();
    position.x = value;
    rect.SetAnchoredPosition(position);
}

void RectTransformExtension::SetAnchoredY(Engine::RectTransform& rect, float value) {
    Engine::Vec2 position = rect.AnchoredPosition();
    position.y = value;
    rect.SetAnchoredPosition(position);
}

void RectTransformExtension::SetSizeDeltaX(Engine::RectTransform& rect, float value) {
    Engine::Vec2 size = rect.SizeDelta();
    size.x = value;
    rect.SetSizeDelta(size);
}

void RectTransformExtension::SetSizeDeltaY(Engine::RectTransform& rect, float value) {
    Engine::Vec2 size = rect.SizeDelta();
    size.y = value;
    rect.SetSizeDelta(size);
}

} // namespace Extensions
