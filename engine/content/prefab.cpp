/*
 * Turns a loaded template into live copies and counts its nodes once, at construction. Both
 * Instantiate overloads go through InstantiateCopy, which copies in Complete mode and logs a
 * failure under the prefab's path before returning null.
 */
#include "engine/content/prefab.h"

#include "engine/content/tree_copy.h"
#include "engine/core/log.h"

namespace Engine {

namespace {
size_t CountTree(const Node& node) {
    size_t count = 1;
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        count += CountTree(*node.Child(i));
    }
    return count;
}

Node* InstantiateCopy(const Prefab& prefab, const TypeRegistry& registry, Scene& scene, Node* parent,
                      std::optional<TreeCopier::Placement> placement) {
    Node* root = prefab.Root();
    if (!root) {
        Log::Error(prefab.Path() + ": the prefab's template is gone");
        return nullptr;
    }
    // Made per call: component code that runs during the copy may instantiate another prefab, and
    // that call then works on its own map and component list.
    TreeCopier copier(registry);
    Node* copy = copier.Copy(*root, scene, parent, placement, CopyMode::Complete);
    if (!copy) {
        Log::Error(prefab.Path() + ": " + copier.Problem());
    }
    return copy;
}
} // namespace

Prefab::Prefab(Node* root, const TypeRegistry& registry)
    : _root(root), _registry(&registry), _nodeCount(root ? CountTree(*root) : 0) {}

Node* Prefab::Instantiate(Scene& scene, Node* parent) const {
    return InstantiateCopy(*this, *_registry, scene, parent, std::nullopt);
}

Node* Prefab::Instantiate(Scene& scene, Node* parent, const Vec3& position, const Quat& rotation) const {
    return InstantiateCopy(*this, *_registry, scene, parent, TreeCopier::Placement{position, rotation});
}

} // namespace Engine
