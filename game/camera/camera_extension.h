#pragma once

#include "engine/core/vector2.h"
#include "engine/core/vector3.h"

namespace Engine {
class Camera;
class RectTransform;
} // namespace Engine

namespace Cam::Scripts {

// Maps world points to a canvas's own coordinates, for interface elements that follow a world point.
class CameraExtension {
public:
    CameraExtension() = delete;

    // The point where `world` shows in the camera's view, measured from the canvas rectangle's pivot in
    // the canvas's units: a point at the centre of the view with a centred pivot gives (0, 0).
    static Engine::Vec2 WorldToCanvasPosition(const Engine::Camera& camera,
                                              const Engine::RectTransform& canvas, const Engine::Vec3& world);
};

} // namespace Cam::Scripts
