#pragma once

#include "engine/core/object.h"
#include "engine/core/quat.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/scene/component.h"
#include "engine/scene/placement_listener.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Scene;

// A scene node: name, tag, layer, active flag, a place in the hierarchy, a local placement with a cached
// world placement, and the components on it. Nodes are owned by their parent (roots by the scene) and
// made through Scene::CreateNode or Node::CreateChild.
class Node : public Object {
public:
    ~Node() override;

    Scene& GetScene() const { return *_scene; }

    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    // Activation. Deactivating disables every component below (OnDisable) and ends their routines;
    // reactivating enables them again.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroying() const override { return _destroying; }

    // Hierarchy.
    Node* Parent() const { return _parent; }
    size_t ChildCount() const { return _children.size(); }
    Node* Child(size_t index) const { return index < _children.size() ? _children[index].get() : nullptr; }
    std::vector<Node*> Children() const;
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    Node* Root();
    bool IsChildOf(const Node* ancestor) const;
    // Re-parents, keeping the world position, rotation and scale when asked, and puts the node last
    // among its new siblings. A null parent makes it a root. Refuses to parent a node under itself.
    void SetParent(Node* parent, bool keepWorldPlacement = true);
    Node* CreateChild(std::string name);
    // Makes room for this many children at once, so moving that many under the node later allocates
    // nothing (a pool's free container, a holder of pooled effects). Never shrinks.
    void ReserveChildren(size_t count);
    // Finds a descendant by a path of child names separated by '/', e.g. "Body/Hand/Axe".
    Node* Find(std::string_view path) const;
    // Path of names from the root, e.g. "Level/Lane1/Tree".
    std::string Path() const;

    // Local placement.
    const Vec3& LocalPosition() const { return _localPosition; }
    const Quat& LocalRotation() const { return _localRotation; }
    const Vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const Vec3& position);
    void SetLocalRotation(const Quat& rotation);
    void SetLocalScale(const Vec3& scale);
    Vec3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Quat::Euler(degrees)); }

    // World placement (cached, recomputed after a change above or on the node).
    const Vec3& Position() const;
    const Quat& Rotation() const;
    const Vec3& LossyScale() const;
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(Quat::Euler(degrees)); }
    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    void Translate(const Vec3& worldOffset) { SetPosition(Position() + worldOffset); }
    void LookAt(const Vec3& worldTarget, const Vec3& up = Vec3::Up());
    Vec3 TransformPoint(const Vec3& localPoint) const;
    Vec3 InverseTransformPoint(const Vec3& worldPoint) const;
    Vec3 TransformDirection(const Vec3& localDirection) const { return Rotation() * localDirection; }
    Vec3 InverseTransformDirection(const Vec3& worldDirection) const {
        return Rotation().Inverse() * worldDirection;
    }
    // Counts every change of this node's world placement (its own or an ancestor's); physics and
    // navigation compare it to know what moved.
    // Inline: physics and navigation read it for every node they watch, whenever something moved.
    uint64_t PlacementVersion() const {
        if (_worldDirty) {
            UpdateWorldPlacement();
        }
        return _placementVersion;
    }
    // Listeners are told in the order they were added; each must be removed before it goes. Adding one
    // twice or removing one never added does nothing. A node may be watched by several services at once
    // (physics for its colliders, navigation for its obstacles).
    void AddPlacementListener(PlacementListener* listener);
    void RemovePlacementListener(PlacementListener* listener);

    // Components.
    template <typename T, typename... Args> T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component), HookMaskOf<T>());
        return raw;
    }
    // For factories that know the hook mask (the type registry, copies).
    Component* AttachComponent(std::unique_ptr<Component> component, uint32_t hookMask);
    // Removal is carried out at the end of the frame, like destruction.
    void RemoveComponent(Component* component);
    size_t ComponentCount() const { return _components.size(); }
    Component* ComponentAt(size_t index) const {
        return index < _components.size() ? _components[index].get() : nullptr;
    }

    template <typename T> T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* typed = ComponentCast<T>(component.get()); typed && !component->_destroying) {
                return typed;
            }
        }
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        AppendComponents(result);
        return result;
    }
    template <typename T> bool TryGetComponent(T*& out) const { return (out = GetComponent<T>()) != nullptr; }
    // Self first, then depth-first through the children; inactive nodes are skipped unless asked.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : _children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren(result, includeInactive);
        return result;
    }
    // Self first, then each parent up to the root.
    template <typename T> T* GetComponentInParent() const {
        for (const Node* node = this; node; node = node->_parent) {
            if (T* found = node->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

protected:
    void NameChanged() override;

private:
    friend class Scene;
    friend class Component;
    Node(Scene& scene, std::string name);

    template <typename T> void AppendComponents(std::vector<T*>& out) const {
        for (const auto& component : _components) {
            if (auto* typed = ComponentCast<T>(component.get()); typed && !component->_destroying) {
                out.push_back(typed);
            }
        }
    }
    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) {
            return;
        }
        AppendComponents(out);
        for (const auto& child : _children) {
            child->CollectInChildren(out, includeInactive);
        }
    }

    void MarkPlacementDirty();
    // Whether the world placement is the identity (a holder at the origin), where local and world agree.
    bool AtWorldOrigin() const;
    void UpdateWorldPlacement() const;
    bool ParentActive() const;

    Scene* _scene;
    Node* _parent = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroying = false;
    bool _deferred = false; // built by a loader or a copy; lifecycle starts when the build completes

    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale = Vec3::One();
    mutable Vec3 _worldPosition;
    mutable Quat _worldRotation;
    mutable Vec3 _worldScale = Vec3::One();
    mutable bool _worldDirty = true;
    mutable uint64_t _placementVersion = 1;
    std::vector<PlacementListener*> _placementListeners;
};

} // namespace Engine
