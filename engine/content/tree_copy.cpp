/*
 * Duplicates a node tree in two passes. CopyNode first makes the nodes and components, recording
 * source and copy in an address map and the component pairs in _components. Copy then goes through
 * those pairs and copies their fields, with Remap turning a reference to a source object into its
 * copy. Placement and completion come last, so OnCreate and OnEnable run on a finished tree.
 */
#include "engine/content/tree_copy.h"

#include "engine/content/type_name.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <cstdint>

namespace Engine {

Node* TreeCopier::Copy(const Node& source, Scene& scene, Node* parent, std::optional<Placement> placement,
                       CopyMode mode) {
    _problem.clear();
    ClearMap();
    _components.clear();
    // Without a parent there is no enclosing build to join, so the root opens its own and is left
    // for the caller to complete or discard.
    if (mode == CopyMode::IntoBuild && !parent) {
        mode = CopyMode::Deferred;
    }
    if (parent && &parent->GetScene() != &scene) {
        _problem = "the parent of a copy belongs to another scene";
        return nullptr;
    }
    Node* root = CopyNode(source, scene, parent, true, mode);
    if (!root) {
        return nullptr;
    }
    // Fields wait until the whole tree exists: a component on the first node may refer to one on
    // the last, and Remap would otherwise find no copy and keep the source.
    for (auto& [from, to] : _components) {
        // Reflect only reads the source; the copier needs it non-const because the declaration also writes.
        if (!_fields.Copy(*from, *to, &TreeCopier::Remap, this)) {
            _problem = "cannot copy the fields of " + DemangledName(typeid(*from)) + " on '" +
                       from->GetNode().Path() + "': " + _fields.Problem();
            scene.DiscardBuild(root);
            return nullptr;
        }
    }
    // Done before CompleteBuild, so an OnCreate that reads its position sees the requested
    // placement.
    if (placement) {
        root->SetPositionAndRotation(placement->position, placement->rotation);
    }
    if (mode == CopyMode::Complete) {
        scene.CompleteBuild(root);
    }
    return root;
}

Node* TreeCopier::CopyNode(const Node& source, Scene& scene, Node* parent, bool root, CopyMode mode) {
    const bool deferred = root && mode != CopyMode::IntoBuild;
    Node* copy =
        deferred ? scene.CreateNodeForBuild(source.Name(), parent) : scene.CreateNode(source.Name(), parent);
    copy->SetTag(source.Tag());
    copy->SetLayer(source.Layer());
    copy->SetActive(source.ActiveSelf());
    copy->SetLocalPosition(source.LocalPosition());
    copy->SetLocalRotation(source.LocalRotation());
    copy->SetLocalScale(source.LocalScale());
    MapObject(source, *copy);
    for (size_t i = 0; i < source.ComponentCount(); ++i) {
        const Component* component = source.ComponentAt(i);
        // A skipped component is not mapped either, so a reference to it keeps naming the source.
        // Indexes close up: with a destroyed component at 0, source index 2 becomes copy index 1,
        // which the component overload of CopyTree allows for by counting live ones.
        if (component->IsDestroying()) {
            continue;
        }
        const TypeInfo* info = FindType(typeid(*component));
        if (!info || !info->addComponent) {
            _problem = "cannot copy '" + source.Path() + "': its component type " +
                       DemangledName(typeid(*component)) + " is not registered";
            // An inner call just returns null; the failure climbs to the root call, which discards
            // the partial tree once.
            if (root) {
                scene.DiscardBuild(copy);
            }
            return nullptr;
        }
        Component* added = info->addComponent(*copy);
        added->SetEnabled(component->Enabled());
        MapObject(*component, *added);
        _components.emplace_back(component, added);
    }
    for (size_t i = 0; i < source.ChildCount(); ++i) {
        const Node* child = source.Child(i);
        if (child->IsDestroying()) {
            continue;
        }
        if (!CopyNode(*child, scene, copy, false, mode)) {
            if (root) {
                scene.DiscardBuild(copy);
            }
            return nullptr;
        }
    }
    return copy;
}

namespace {
size_t SlotOf(const Object* object, size_t mask) {
    // Fibonacci hashing of the address; the low bits are alignment.
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(object) >> 4) * 11400714819323198485ull) & mask;
}
} // namespace

const TypeInfo* TreeCopier::FindType(const std::type_info& type) {
    // The same type's typeid is one object within the program, so addresses settle almost every lookup;
    // comparing the types themselves (by name, where the platform does) catches the rest.
    for (const auto& [known, info] : _typeCache) {
        if (known == &type) {
            return info;
        }
    }
    for (const auto& [known, info] : _typeCache) {
        if (*known == type) {
            return info;
        }
    }
    const TypeInfo* info = _registry.FindByType(type);
    // A failed lookup is not cached, so a type registered later is still found. Once 32 types are
    // held, others go to the registry after both scans.
    if (info && _typeCache.size() < 32) {
        _typeCache.emplace_back(&type, info);
    }
    return info;
}

void TreeCopier::ClearMap() {
    if (_mapped > 0) {
        std::fill(_map.begin(), _map.end(), MapSlot{});
    }
    _mapped = 0;
}

void TreeCopier::MapObject(const Object& source, Object& copy) {
    // Keeps the table at most half full, so probing reaches an empty slot and ends. The first
    // insert makes 256 slots; the 129th gives 129 * 2 = 258 > 256 and doubles them to 512. Sizes
    // stay powers of two, which the mask needs. Reinserting counts the entries again, hence the
    // reset to 0.
    if ((_mapped + 1) * 2 > _map.size()) {
        std::vector<MapSlot> old = std::move(_map);
        _map.assign(std::max<size_t>(256, old.size() * 2), MapSlot{});
        _mapped = 0;
        for (const MapSlot& slot : old) {
            if (slot.source) {
                MapObject(*slot.source, *slot.copy);
            }
        }
    }
    const size_t mask = _map.size() - 1;
    for (size_t i = SlotOf(&source, mask);; i = (i + 1) & mask) {
        if (!_map[i].source || _map[i].source == &source) {
            _mapped += _map[i].source ? 0 : 1;
            _map[i] = {&source, &copy};
            return;
        }
    }
}

Object* TreeCopier::Find(const Object* source) const {
    if (_map.empty()) {
        return nullptr;
    }
    const size_t mask = _map.size() - 1;
    // A null source stops at the first empty slot, whose copy is null, so Remap hands null back
    // unchanged.
    for (size_t i = SlotOf(source, mask);; i = (i + 1) & mask) {
        if (_map[i].source == source) {
            return _map[i].copy;
        }
        if (!_map[i].source) {
            return nullptr;
        }
    }
}

Object* TreeCopier::Remap(const void* context, Object* source) {
    Object* copy = static_cast<const TreeCopier*>(context)->Find(source);
    return copy ? copy : source;
}

Object* TreeCopier::CopyOf(const Object& source) const {
    return Find(&source);
}

namespace {
// One copier serves the free functions; a copy started while another is being made (a constructor that
// copies) gets its own.
TreeCopier& SharedCopier() {
    static TreeCopier copier(TypeRegistry::Shared());
    return copier;
}
int g_copyDepth = 0;

Node* CopyAndReport(const Node& source, Scene& scene, Node* parent,
                    std::optional<TreeCopier::Placement> placement) {
    struct DepthGuard {
        DepthGuard() { ++g_copyDepth; }
        ~DepthGuard() { --g_copyDepth; }
    } guard;
    std::optional<TreeCopier> nested;
    // The guard has already counted this call: 1 is the outermost copy, 2 one started inside it.
    // Sharing the copier there would clear the map and pair list the outer copy may still be
    // using.
    TreeCopier& copier = g_copyDepth == 1 ? SharedCopier() : nested.emplace(TypeRegistry::Shared());
    Node* copy = copier.Copy(source, scene, parent, placement, CopyMode::Complete);
    if (!copy) {
        Log::Error(copier.Problem());
    }
    return copy;
}
} // namespace

Node* CopyTree(const Node& source, Scene& scene, Node* parent) {
    return CopyAndReport(source, scene, parent, std::nullopt);
}

Node* CopyTree(const Node& source, Scene& scene, Node* parent, const Vec3& position, const Quat& rotation) {
    return CopyAndReport(source, scene, parent, TreeCopier::Placement{position, rotation});
}

} // namespace Engine
