#pragma once

#include "engine/routine/routine_scheduler.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_service.h"
#include "engine/scene/tick_observer.h"
#include "engine/time/clock.h"

#include <array>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {

// The scene: its root nodes, clocks, routines, the per-scene engine services, and the frame.
//
// Scene::Tick(dt) runs, in this order:
//   1. fixed steps from the accumulator of scaled time, each: OnFixedUpdate; PhysicsStep services
//      (bodies sync, simulate, contacts); routines waiting for the physics step;
//   2. Input services;
//   3. OnStart of new components; OnUpdate; routines waiting a frame, seconds or a condition; Tweens;
//   4. Navigation, then Animation services;
//   5. OnLateUpdate; Camera services (which raise the camera-updated event);
//   6. Ui, then Render services;
//   7. routines waiting for the end of the frame; destruction of what was destroyed during the frame.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A node at the root or under a parent; active, so components added to it start their lifecycle
    // at once.
    Node* CreateNode(std::string name, Node* parent = nullptr);
    // A node whose subtree stays out of the lifecycle (no OnCreate or OnEnable) until CompleteBuild: for
    // loaders and copies that fill designer fields before anything runs.
    Node* CreateNodeForBuild(std::string name, Node* parent = nullptr);
    void CompleteBuild(Node* root);
    // Removes at once a subtree that is still being built (the node or an ancestor was made with
    // CreateNodeForBuild and not completed), so a failed load or copy leaves nothing behind. Nothing in
    // such a subtree has run, so no hook is called. Does nothing for a node outside a build.
    void DiscardBuild(Node* node);

    size_t RootCount() const { return _roots.size(); }
    Node* Root(size_t index) const { return index < _roots.size() ? _roots[index].get() : nullptr; }
    std::vector<Node*> Roots() const;
    // Finds a node by path from the roots ("Root/Child/Grandchild").
    Node* Find(std::string_view path) const;
    template <typename T> T* FindComponent(bool includeInactive = false) const {
        for (const auto& root : _roots) {
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T> std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> all;
        for (const auto& root : _roots) {
            auto found = root->GetComponentsInChildren<T>(includeInactive);
            all.insert(all.end(), found.begin(), found.end());
        }
        return all;
    }

    // Destruction is carried out at the end of the frame (or at once outside a frame only through
    // DestroyNow). Until then IsDestroying() answers true and handles stay set.
    void Destroy(Node* node);
    void Destroy(Component* component);
    // Carries out pending destruction immediately (between frames, or tests).
    void FlushDestroyed();

    void Tick(float unscaledDeltaTime);
    bool InTick() const { return _inTick; }
    // Told where each tick is (a profiler); null, the default, for none. The observer outlives its use.
    void SetTickObserver(TickObserver* observer) { _tickObserver = observer; }

    // The scene being run: the one ticked last, or made last; when it is destroyed, the most recently made
    // scene still alive. Engine::Time reads its clock. Null when no scene exists.
    static Scene* Current();
    // Every scene alive, oldest first.
    static const std::vector<Scene*>& All();

    Clock& GetClock() { return _clock; }
    const Clock& GetClock() const { return _clock; }
    RoutineScheduler& Routines() { return _routines; }

    template <typename T> T& Service() {
        const std::type_index key(typeid(T));
        for (auto& entry : _services) {
            if (entry.type == key) {
                return static_cast<T&>(*entry.service);
            }
        }
        _services.push_back({key, nullptr});
        auto service = std::make_unique<T>(*this);
        T& raw = *service;
        // The constructor may have created other services; find our slot again.
        for (auto& entry : _services) {
            if (entry.type == key) {
                entry.service = std::move(service);
                break;
            }
        }
        return raw;
    }
    template <typename T> T* FindService() const {
        for (auto& entry : _services) {
            if (entry.type == std::type_index(typeid(T))) {
                return static_cast<T*>(entry.service.get());
            }
        }
        return nullptr;
    }
    void RegisterPhase(FramePhase phase, SceneService* service);
    void UnregisterPhase(FramePhase phase, SceneService* service);

    // Counts for benchmarks and tests.
    size_t HookListSize(Hook hook) const;

    // Grow whenever some node's placement version is about to change (the node, an ancestor or its
    // parent changed) or some node's layer changes, so a service watching many nodes skips looking at
    // each one when the count it saw last has not moved.
    uint64_t PlacementChangeCount() const { return _placementChanges; }
    uint64_t LayerChangeCount() const { return _layerChanges; }
    // Grows whenever a node is made, removed, renamed, moved to another parent or among its siblings, or
    // a component is asked to go: a reader that finds nodes by name and order, or components by node,
    // finds them again only when this has moved.
    uint64_t HierarchyChangeCount() const { return _hierarchyChanges; }

private:
    friend class Node;
    friend class Component;

    struct HookList {
        std::vector<Component*> items;
        size_t holes = 0;
    };
    struct ServiceEntry {
        std::type_index type;
        std::unique_ptr<SceneService> service;
    };

    // Lifecycle of components; the scene is the single place that decides when hooks run.
    void NodeActivationChanged(Node& node);
    void ActivateTree(Node& node);
    void DeactivateTree(Node& node);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void CreateIfNeeded(Component& component);
    void ComponentAdded(Component& component);
    void ComponentEnabledChanged(Component& component);

    void AddToHookLists(Component& component);
    void RemoveFromHookLists(Component& component);
    void CompactHookList(Hook hook);
    void RunHook(Hook hook);
    void RunStarts();
    void RunServices(FramePhase phase);

    void SectionEnds(TickSection section) {
        if (_tickObserver != nullptr) [[unlikely]] {
            _tickObserver->SectionEnds(section);
        }
    }

    void DestroyNodeNow(Node& node);
    void DestroyComponentNow(Component& component);
    void MarkDestroying(Node& node);
    static void CollectComponents(Node& node, std::vector<Component*>& out);

    Clock _clock;
    RoutineScheduler _routines{_clock};
    std::vector<std::unique_ptr<Node>> _roots;
    std::array<HookList, static_cast<size_t>(Hook::Count)> _hooks;
    std::vector<Ref<Component>> _pendingStarts;
    std::vector<Ref<Node>> _destroyNodes;
    std::vector<Ref<Component>> _destroyComponents;
    std::vector<ServiceEntry> _services;
    std::array<std::vector<SceneService*>, static_cast<size_t>(FramePhase::Count)> _phases;
    TickObserver* _tickObserver = nullptr;
    int _hookDepth = 0;
    bool _inTick = false;
    bool _tearingDown = false;
    uint64_t _placementChanges = 0;
    uint64_t _layerChanges = 0;
    uint64_t _hierarchyChanges = 0;
};

} // namespace Engine
