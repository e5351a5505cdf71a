/*
 * Hands the three collider shapes, Rigidbody and PhysicsSettings to the caller's registry one by
 * one; a new physics type that content files are to name needs its own line here.
 */
#include "engine/physics/physics_types.h"

#include "engine/content/type_registry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace Engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.Register<BoxCollider>();
    registry.Register<SphereCollider>();
    registry.Register<CapsuleCollider>();
    registry.Register<Rigidbody>();
    registry.Register<PhysicsSettings>();
}

} // namespace Engine
