#pragma once

#include "engine/content/asset.h"
#include "engine/core/quat.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/scene/node.h"

namespace Engine {

class Scene;
class TypeRegistry;

// A prefab file loaded as a template: a node tree built once in the asset database's template scene,
// where nothing ever runs (no OnCreate, OnEnable or updates). Instances are copies of it (CopyTree), so an
// instance costs a copy, not a parse. Designer fields refer to a prefab either as an asset
// (Ref<Prefab>, "prefabs/tree.json") or through its root's component ({"prefab": "prefabs/tree.json"}).
class Prefab final : public Asset {
public:
    Prefab(Node* root, const TypeRegistry& registry);

    // The template's root node (inactive; never alive).
    Node* Root() const { return _root.Get(); }
    // Nodes in the template, its root included: what one instance of it adds to a document.
    size_t NodeCount() const { return _nodeCount; }
    template <typename T> T* RootComponent() const { return Root() ? Root()->GetComponent<T>() : nullptr; }

    // A live copy with the template's own local placement; OnCreate and OnEnable of an active template
    // run inside the call.
    Node* Instantiate(Scene& scene, Node* parent = nullptr) const;
    // A live copy at a world position and rotation.
    Node* Instantiate(Scene& scene, Node* parent, const Vec3& position, const Quat& rotation) const;

private:
    Ref<Node> _root;
    const TypeRegistry* _registry;
    size_t _nodeCount = 0;
};

} // namespace Engine
