#pragma once

#include "engine/content/enum_names.h"

namespace Utilities::Finders {

// Where the wanted component is looked for on a collider a query hit.
enum class PickPlace {
    Self = 0,              // on the collider's own node
    Parent = 1,            // on the collider's node or its nearest ancestor that has one
    AttachedRigidbody = 2, // on the node of the rigid body the collider belongs to
};
ENGINE_ENUM_NAMES(PickPlace, Self, Parent, AttachedRigidbody)

} // namespace Utilities::Finders
