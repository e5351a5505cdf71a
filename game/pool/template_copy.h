#pragma once

#include "engine/core/quat.h"
#include "engine/core/vector3.h"

#include <optional>

namespace Engine {
class Component;
class Node;
class Scene;
} // namespace Engine

namespace Pool {

// A world placement for a copy's root.
struct Placement {
    Engine::Vec3 position;
    Engine::Quat rotation;
};

// Copies the node tree of a template component into scene under parent (null: a root), at the world
// placement or, without one, with the template root's local placement. The copy's root gets exactly the
// template's name. Returns the copy's component that corresponds to the template (same type, same place
// on the root); null when the tree cannot be copied (logged by the copier).
Engine::Component* CopyTemplate(const Engine::Component& templateComponent, Engine::Scene& scene,
                                Engine::Node* parent, std::optional<Placement> placement);

} // namespace Pool
