#pragma once

namespace Engine {
class Rigidbody;
}

namespace Extensions {

// One-component helpers for rigid bodies (the same shape as TransformExtension).
class RigidbodyExtension {
public:
    RigidbodyExtension() = delete;

    // Asks the physics step to move the body to its position with one component replaced.
    static void MovePositionX(Engine::Rigidbody& body, float value);
    static void MovePositionY(Engine::Rigidbody& body, float value);
    static void MovePositionZ(Engine::Rigidbody& body, float value);
    // Replaces one component of the body's velocity.
    static void SetVelocityX(Engine::Rigidbody& body, float value);
    static void SetVelocityY(Engine::Rigidbody& body, float value);
    static void SetVelocityZ(Engine::Rigidbody& body, float value);
    // Puts the body at its position with one component replaced, at once (no interpolated move).
    static void SetX(Engine::Rigidbody& body, float value);
    static void SetY(Engine::Rigidbody& body, float value);
    static void SetZ(Engine::Rigidbody& body, float value);
};

} // namespace Extensions
