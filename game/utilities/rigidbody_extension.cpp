/*
 * Gives a body per-axis writes through three helpers, which copy the current vector, replace one
 * component and write the whole vector back. Moves and velocities go through the body, while
 * direct placement goes through its node. Axis numbers 0, 1 and 2 select x, y and z.
 */
#include "game/utilities/rigidbody_extension.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/node.h"

namespace Extensions {

namespace {
// Works on a copy, so the source vector is unchanged: (1, 2, 3) with axis 1 and value 9 gives (1,
// 9, 3).
Engine::Vec3 WithAxis(Engine::Vec3 vector, int axis, float value) {
    vector[axis] = value;
    return vector;
}
void MoveAxis(Engine::Rigidbody& body, int axis, float value) {
    body.MovePosition(WithAxis(body.Position(), axis, value));
}
void VelocityAxis(Engine::Rigidbody& body, int axis, float value) {
    body.SetVelocity(WithAxis(body.Velocity(), axis, value));
}
// The body follows its node: a node write reaches the physics world before the next step or query.
void PlaceAxis(Engine::Rigidbody& body, int axis, float value) {
    // Reads and writes the node's position, not the body's, so the two untouched components stay
    // as the node has them.
    Engine::Node& node = body.GetNode();
    node.SetPosition(WithAxis(node.Position(), axis, value));
}
} // namespace

void RigidbodyExtension::MovePositionX(Engine::Rigidbody& body, float value) {
    MoveAxis(body, 0, value);
}
void RigidbodyExtension::MovePositionY(Engine::Rigidbody& body, float value) {
    MoveAxis(body, 1, value);
}
void RigidbodyExtension::MovePositionZ(Engine::Rigidbody& body, float value) {
    MoveAxis(body, 2, value);
}
void RigidbodyExtension::SetVelocityX(Engine::Rigidbody& body, float value) {
    VelocityAxis(body, 0, value);
}
void RigidbodyExtension::SetVelocityY(Engine::Rigidbody& body, float value) {
    VelocityAxis(body, 1, value);
}
void RigidbodyExtension::SetVelocityZ(Engine::Rigidbody& body, float value) {
    VelocityAxis(body, 2, value);
}
void RigidbodyExtension::SetX(Engine::Rigidbody& body, float value) {
    PlaceAxis(body, 0, value);
}
void RigidbodyExtension::SetY(Engine::Rigidbody& body, float value) {
    PlaceAxis(body, 1, value);
}
void RigidbodyExtension::SetZ(Engine::Rigidbody& body, float value) {
    PlaceAxis(body, 2, value);
}

} // namespace Extensions
