/*
 * Scales a normalised viewport point to the canvas size, then shifts it by the pivot.
 */
#include "game/camera/camera_extension.h"

#include "engine/camera/camera.h"
#include "engine/ui/rect_transform.h"

namespace Cam::Scripts {

Engine::Vec2 CameraExtension::WorldToCanvasPosition(const Engine::Camera& camera,
                                                    const Engine::RectTransform& canvas,
                                                    const Engine::Vec3& world) {
    const Engine::Vec3 viewport = camera.WorldToViewportPoint(world);
    const Engine::Vec2 size = canvas.Size();
    const Engine::Vec2 pivot = canvas.Pivot();
    // With a width of 1000, a pivot of 0.5 and a viewport x of 0.75, x is 750 - 500 = 250.
    return {viewport.x * size.x - size.x * pivot.x, viewport.y * size.y - size.y * pivot.y};
}

} // namespace Cam::Scripts
