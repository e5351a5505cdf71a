#pragma once

#include "engine/content/field_copier.h"
#include "engine/content/type_registry.h"
#include "engine/core/quat.h"
#include "engine/core/vector3.h"
#include "engine/scene/node.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class Scene;

// How a copy's root is made.
enum class CopyMode : uint8_t {
    Complete,  // built with Scene::CreateNodeForBuild, then completed: an active copy comes alive inside the
               // call
    Deferred,  // built with Scene::CreateNodeForBuild and left for the caller to complete or discard
    IntoBuild, // a plain child of a parent that is itself being built (a prefab instance inside a document)
};

// Copies node trees: every node (name exactly as in the source, tag, layer, active flag, local placement)
// and every component (enabled flag, designer fields through Reflect, dependency fields as they are).
// References to nodes and components inside the copied tree point to their copies; references outside it
// (other scene objects, templates, assets) are kept. Components are made through the type registry, so
// every component type in the source must be registered. The copier keeps its buffers between copies; use
// one for repeated copies.
class TreeCopier {
public:
    explicit TreeCopier(const TypeRegistry& registry = TypeRegistry::Shared())
        : _registry(registry), _fields(registry) {}

    struct Placement {
        Vec3 position;
        Quat rotation;
    };

    // The copy's root, under `parent` in `scene` (a root of `scene` when parent is null), with the source
    // root's local placement, or at the given world placement. Null, with Problem() telling why and nothing
    // left in the scene, when a component type is not registered.
    Node* Copy(const Node& source, Scene& scene, Node* parent,
               std::optional<Placement> placement = std::nullopt, CopyMode mode = CopyMode::Complete);

    // After a copy: the copy of a node or component of the copied source tree, or null.
    Object* CopyOf(const Object& source) const;
    template <typename T> T* CopyOf(const T& source) const {
        return static_cast<T*>(CopyOf(static_cast<const Object&>(source)));
    }

    const std::string& Problem() const { return _problem; }

private:
    // Source object -> copy: open addressing on the source's address, kept between copies so a copy
    // neither allocates nor sorts for it.
    struct MapSlot {
        const Object* source = nullptr;
        Object* copy = nullptr;
    };

    Node* CopyNode(const Node& source, Scene& scene, Node* parent, bool root, CopyMode mode);
    const TypeInfo* FindType(const std::type_info& type);
    void ClearMap();
    void MapObject(const Object& source, Object& copy);
    Object* Find(const Object* source) const;
    static Object* Remap(const void* context, Object* source);

    const TypeRegistry& _registry;
    FieldCopier _fields;
    std::vector<MapSlot> _map;
    size_t _mapped = 0;
    std::vector<std::pair<const Component*, Component*>> _components;
    // The types met in recent copies; a level has a handful, so a short list beats the registry's map.
    std::vector<std::pair<const std::type_info*, const TypeInfo*>> _typeCache;
    std::string _problem;
};

// Copies a node tree with a shared copier over TypeRegistry::Shared(). A copy of an active source runs
// OnCreate and OnEnable of its components inside the call, after every field is set. On failure (an
// unregistered component type) logs one error and returns null.
Node* CopyTree(const Node& source, Scene& scene, Node* parent = nullptr);
Node* CopyTree(const Node& source, Scene& scene, Node* parent, const Vec3& position, const Quat& rotation);

// Copies the tree under a component's node and returns the copy's matching component (what a pool or a
// level creator hands out for a template component).
template <typename T>
T* CopyTree(const T& component, Scene& scene, Node* parent, const Vec3& position, const Quat& rotation) {
    static_assert(std::derived_from<T, Component>);
    Node* copy = CopyTree(component.GetNode(), scene, parent, position, rotation);
    if (!copy) {
        return nullptr;
    }
    const Node& source = component.GetNode();
    for (size_t i = 0, live = 0; i < source.ComponentCount(); ++i) {
        const Component* candidate = source.ComponentAt(i);
        if (candidate->IsDestroying()) {
            continue;
        }
        if (candidate == &component) {
            return static_cast<T*>(copy->ComponentAt(live));
        }
        ++live;
    }
    return nullptr;
}

} // namespace Engine
