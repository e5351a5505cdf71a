/*
 * Makes live copies of a prefab's template tree. Both Instantiate overloads share one helper and
 * differ only in passing a world placement or none; a missing template or a failed copy is logged
 * under the prefab's path and gives null.
 */
#include "engine/content/prefab.h"

#include "engine/content/tree_copy.h"
#include "engine/core/log.h"

namespace Engine {

namespace {
Node* InstantiateCopy(const Prefab& prefab, const TypeRegistry& registry, Scene& scene, Node* parent,
                      std::optional<TreeCopier::Placement> placement) {
    Node* root = prefab.Root();
    if (!root) {
        Log::Error(prefab.Path() + ": the prefab's template is gone");
        return nullptr;
    }
    // A copier of its own for each call, so an instantiation started by a hook inside Copy cannot
    // disturb this one's map.
    TreeCopier copier(registry);
    Node* copy = copier.Copy(*root, scene, parent, placement, CopyMode::Complete);
    if (!copy) {
        Log::Error(prefab.Path() + ": " + copier.Problem());
    }
    return copy;
}
} // namespace

Node* Prefab::Instantiate(Scene& scene, Node* parent) const {
    return InstantiateCopy(*this, *_registry, scene, parent, std::nullopt);
}

Node* Prefab::Instantiate(Scene& scene, Node* parent, const Vec3& position, const Quat& rotation) const {
    return InstantiateCopy(*this, *_registry, scene, parent, TreeCopier::Placement{position, rotation});
}

} // namespace Engine
