#pragma once

#include "engine/core/ref.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/scene/component.h"

namespace Engine {
class Node;
}

namespace Internal::Cam::Scripts {

// An orbit camera for pointer input: the pointer's axes turn it about its target (pitch held inside
// pitchMinMax), the turn is smoothed, and the camera stays dstFromTarget behind the target along its view.
// Runs after all per-frame updates so it sees where the target ended up.
class ThirdPersonCamera : public Engine::Component {
public:
    bool lockCursor = false;
    float mouseSensitivity = 10.0f;
    Engine::Ref<Engine::Node> target;
    float dstFromTarget = 2.0f;
    Engine::Vec2 pitchMinMax{-40.0f, 85.0f};
    float rotationSmoothTime = 0.12f;

    float Yaw() const { return _yaw; }
    float Pitch() const { return _pitch; }

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnStart() override;
    void OnLateUpdate() override;

private:
    Engine::Vec3 _rotationSmoothVelocity;
    Engine::Vec3 _currentRotation;
    float _yaw = 0.0f;
    float _pitch = 0.0f;
};

} // namespace Internal::Cam::Scripts
