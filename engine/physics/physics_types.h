#pragma once

namespace Engine {

class TypeRegistry;

// Registers the physics types content files can name: the colliders, Rigidbody and the PhysicsSettings
// asset. Calling it again does nothing.
void RegisterPhysicsTypes(TypeRegistry& registry);

} // namespace Engine
