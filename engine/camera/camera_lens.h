#pragma once

namespace Engine {

class FieldVisitor;

// What a camera sees through: vertical field of view in degrees (perspective), half the view's height
// in world units (orthographic), and the clip distances.
struct CameraLens {
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    void Reflect(FieldVisitor& visitor);
};

} // namespace Engine
