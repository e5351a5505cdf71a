/*
 * Runs a tree of nodes and their components through a frame: it decides when the component hooks
 * fire, when destroyed objects really go, and in which order services, routines and hooks take
 * turns. Activation walks the tree and creates and enables components; an enabled component waits
 * in a list for OnStart and only then joins the per-frame hook lists. Hooks may call back into the
 * scene at nearly any point, so state flags are set before a hook is called and read again after
 * it, and loops go by index. Destroy only marks and queues; FlushDestroyed at the end of the tick
 * does the work.
 */
#include "engine/scene/scene.h"

#include "engine/time/time.h"

#include <algorithm>

namespace Engine {

namespace {
constexpr size_t HookSlot(Hook hook) {
    return static_cast<size_t>(hook);
}
constexpr Hook kHooks[] = {Hook::FixedUpdate, Hook::Update, Hook::LateUpdate};

// Live scenes in creation order, and the one being run (the last made or ticked).
std::vector<Scene*>& LiveScenes() {
    // Built on the first call, so a scene constructed during static initialisation elsewhere still
    // finds the list ready.
    static std::vector<Scene*> scenes;
    return scenes;
}
Scene*& CurrentScene() {
    static Scene* current = nullptr;
    return current;
}
// Moves the current scene and the clock that Time reads together, so the two do not point at
// different scenes. Null clears both.
void MakeCurrent(Scene* scene) {
    CurrentScene() = scene;
    Time::SetCurrent(scene ? &scene->GetClock() : nullptr);
}
} // namespace

Scene::Scene() {
    LiveScenes().push_back(this);
    MakeCurrent(this);
}

const std::vector<Scene*>& Scene::All() {
    return LiveScenes();
}

Scene* Scene::Current() {
    return CurrentScene();
}

Scene::~Scene() {
    _tearingDown = true;
    // Components see OnDisable and OnDestroy while the services they talk to still exist. Every root is
    // deactivated before any is destroyed, so an OnDisable that reads another root finds it intact.
    for (size_t i = 0; i < _roots.size(); ++i) {
        if (_roots[i]->_activeInHierarchy) {
            DeactivateTree(*_roots[i]);
        }
    }
    // DestroyNodeNow takes the root out of the list, which is what ends this loop. A root made by
    // an OnDestroy is picked up as well, since the list is read again each time round.
    while (!_roots.empty()) {
        DestroyNodeNow(*_roots.back());
    }
    _routines.StopAll();
    // Popped one by one to fix the order, last slot first; a vector destroying its own elements
    // promises none.
    while (!_services.empty()) {
        _services.pop_back();
    }
    // The most recent scene still alive takes over (never one already destroyed).
    std::erase(LiveScenes(), this);
    // The second test covers another scene being current while Time still reads this clock, which
    // would be left dangling once the scene is gone.
    if (CurrentScene() == this || Time::Current() == &_clock) {
        MakeCurrent(LiveScenes().empty() ? nullptr : LiveScenes().back());
    }
}

Node* Scene::CreateNode(std::string name, Node* parent) {
    std::unique_ptr<Node> node(new Node(*this, std::move(name)));
    ++_hierarchyChanges;
    Node* raw = node.get();
    raw->_parent = parent;
    (parent ? parent->_children : _roots).push_back(std::move(node));
    // Set directly rather than through ActivateTree: the node has no components or children yet,
    // so there is nothing to enable.
    raw->_activeInHierarchy = raw->_activeSelf && raw->ParentActive();
    return raw;
}

Node* Scene::CreateNodeForBuild(std::string name, Node* parent) {
    std::unique_ptr<Node> node(new Node(*this, std::move(name)));
    ++_hierarchyChanges;
    Node* raw = node.get();
    raw->_parent = parent;
    // This flag keeps both NodeActivationChanged and an ancestor's ActivateTree from starting the
    // node, even if its parent becomes active in the middle of the build.
    raw->_deferred = true;
    raw->_activeInHierarchy = false;
    (parent ? parent->_children : _roots).push_back(std::move(node));
    return raw;
}

void Scene::CompleteBuild(Node* root) {
    if (!root || !root->_deferred) {
        return;
    }
    // Cleared first because NodeActivationChanged reads it. Plain nodes below start with this one
    // through ActivateTree, while a nested node with its own flag stays out until it is completed
    // itself.
    root->_deferred = false;
    NodeActivationChanged(*root);
}

void Scene::DiscardBuild(Node* node) {
    bool underBuild = false;
    for (const Node* current = node; current && !underBuild; current = current->_parent) {
        underBuild = current->_deferred;
    }
    // A null node never enters the loop above, so underBuild stays false and the node is not
    // dereferenced here.
    if (underBuild && &node->GetScene() == this) {
        DestroyNodeNow(*node);
    }
}

std::vector<Node*> Scene::Roots() const {
    std::vector<Node*> roots;
    for (const auto& root : _roots) {
        roots.push_back(root.get());
    }
    return roots;
}

// Splits off the first name and leaves the rest to Node::Find: "Level/Lane1/Tree" looks for a root
// "Level", then for "Lane1/Tree" below it. The first root with a matching name settles the result,
// even when the rest of the path is not found under it.
Node* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->Name() == first) {
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

// ---- lifecycle ---------------------------------------------------------------------------------------

void Scene::NodeActivationChanged(Node& node) {
    const bool active = node._activeSelf && !node._deferred && node.ParentActive();
    if (active == node._activeInHierarchy) {
        return;
    }
    if (active) {
        ActivateTree(node);
    } else {
        DeactivateTree(node);
    }
}

// Goes through the node's own components, then its children. The sizes are read again on each pass
// because hooks may add to either list, and both loops stop as soon as a hook deactivates the
// node.
void Scene::ActivateTree(Node& node) {
    node._activeInHierarchy = true;
    for (size_t i = 0; i < node._components.size() && node._activeInHierarchy; ++i) {
        Component& component = *node._components[i];
        if (component._destroying) {
            continue;
        }
        // OnCreate runs even for a disabled component on an active node. It may disable the
        // component or deactivate the node, hence the tests that follow.
        CreateIfNeeded(component);
        if (component._enabled && node._activeInHierarchy) {
            EnableComponent(component);
        }
    }
    for (size_t i = 0; i < node._children.size() && node._activeInHierarchy; ++i) {
        Node& child = *node._children[i];
        // A child may be active already, for instance when a hook above created it under this
        // node, and is then not walked again.
        if (child._activeSelf && !child._deferred && !child._activeInHierarchy) {
            ActivateTree(child);
        }
    }
}

void Scene::DeactivateTree(Node& node) {
    node._activeInHierarchy = false;
    for (size_t i = 0; i < node._components.size(); ++i) {
        Component& component = *node._components[i];
        if (component._live) {
            DisableComponent(component);
        }
        // Also done for components that are not live, since a disabled one may still own routines.
        _routines.StopAllOwnedBy(&component);
    }
    for (size_t i = 0; i < node._children.size(); ++i) {
        Node& child = *node._children[i];
        if (child._activeInHierarchy) {
            DeactivateTree(child);
        }
    }
}

void Scene::CreateIfNeeded(Component& component) {
    if (!component._created) {
        // Set before the hook, so an OnCreate that leads back here does not run a second time.
        component._created = true;
        component.OnCreate();
    }
}

void Scene::EnableComponent(Component& component) {
    if (component._live) {
        return;
    }
    component._live = true;
    component.OnEnable();
    if (!component._live) {
        return; // disabled again by its own OnEnable
    }
    // A component that has had its OnStart goes straight back to the hook lists; a new one queues
    // for RunStarts. _pendingStart keeps it to one queue entry when it is disabled and enabled
    // again before its start.
    if (component._started) {
        AddToHookLists(component);
    } else if (!component._pendingStart) {
        component._pendingStart = true;
        _pendingStarts.emplace_back(&component);
    }
}

void Scene::DisableComponent(Component& component) {
    if (!component._live) {
        return;
    }
    // The flag and the hook lists are settled before OnDisable, so a nested disable returns early.
    // Subscriptions are still held during OnDisable and released after it.
    component._live = false;
    RemoveFromHookLists(component);
    component.OnDisable();
    component.ReleaseSubscriptions();
}

// On an inactive node nothing happens yet; ActivateTree creates and enables the component when the
// node becomes active.
void Scene::ComponentAdded(Component& component) {
    Node& node = component.GetNode();
    if (node._activeInHierarchy) {
        CreateIfNeeded(component);
        if (component._enabled && node._activeInHierarchy && !component._destroying) {
            EnableComponent(component);
        }
    }
}

void Scene::ComponentEnabledChanged(Component& component) {
    if (!component.GetNode()._activeInHierarchy || component._destroying) {
        return;
    }
    if (component._enabled) {
        EnableComponent(component);
    } else {
        DisableComponent(component);
    }
}

// ---- hook lists --------------------------------------------------------------------------------------

void Scene::AddToHookLists(Component& component) {
    for (Hook hook : kHooks) {
        // The stored index doubles as a membership mark: below zero means not in that list, so a
        // second add changes nothing.
        if ((component._hookMask & HookBitOf(hook)) && component._hookIndex[HookSlot(hook)] < 0) {
            HookList& list = _hooks[HookSlot(hook)];
            component._hookIndex[HookSlot(hook)] = static_cast<int32_t>(list.items.size());
            list.items.push_back(&component);
        }
    }
}

void Scene::RemoveFromHookLists(Component& component) {
    for (Hook hook : kHooks) {
        int32_t& index = component._hookIndex[HookSlot(hook)];
        if (index >= 0) {
            HookList& list = _hooks[HookSlot(hook)];
            // Leaves a hole instead of erasing, so a pass over the list keeps its place and the
            // other stored indexes stay right. Removing B from A, B, C gives A, null, C with one
            // hole.
            list.items[static_cast<size_t>(index)] = nullptr;
            ++list.holes;
            index = -1;
        }
    }
}

void Scene::CompactHookList(Hook hook) {
    HookList& list = _hooks[HookSlot(hook)];
    if (list.holes == 0) {
        return;
    }
    // Closes the holes in place and keeps the order: A, null, C becomes A, C, and the index stored
    // in C goes from 2 to 1. The write position never passes the read position.
    size_t write = 0;
    for (size_t read = 0; read < list.items.size(); ++read) {
        if (Component* component = list.items[read]) {
            component->_hookIndex[HookSlot(hook)] = static_cast<int32_t>(write);
            list.items[write++] = component;
        }
    }
    list.items.resize(write);
    list.holes = 0;
}

void Scene::RunHook(Hook hook) {
    HookList& list = _hooks[HookSlot(hook)];
    ++_hookDepth;
    // Components enabled during the pass are appended and wait for the next one.
    const size_t count = list.items.size();
    // Goes by index because an append may reallocate the list. A component disabled before its
    // turn is a null here and is skipped; enabled again, it stands at the back and waits for the
    // next pass.
    for (size_t i = 0; i < count; ++i) {
        if (Component* component = list.items[i]) {
            switch (hook) {
            case Hook::FixedUpdate:
                component->OnFixedUpdate();
                break;
            case Hook::Update:
                component->OnUpdate();
                break;
            case Hook::LateUpdate:
                component->OnLateUpdate();
                break;
            case Hook::Count:
                break;
            }
        }
    }
    --_hookDepth;
    // A hook that ticks the scene again nests passes. Compacting waits for the outermost one, as
    // moving entries earlier would shift them under a loop still running.
    if (_hookDepth == 0) {
        CompactHookList(hook);
    }
}

void Scene::RunStarts() {
    if (_pendingStarts.empty()) {
        return;
    }
    // Components enabled by an OnStart join the list and start in this same pass.
    for (size_t i = 0; i < _pendingStarts.size(); ++i) {
        Component* component = _pendingStarts[i].Get();
        if (!component) {
            continue;
        }
        // Reset before the checks, so a component skipped here because it is disabled can queue
        // again when it is next enabled.
        component->_pendingStart = false;
        if (!component->_live || component->_started) {
            continue;
        }
        component->_started = true;
        component->OnStart();
        // OnStart may have disabled the component, which must then stay out of the hook lists.
        if (component->_live) {
            AddToHookLists(*component);
        }
    }
    _pendingStarts.clear();
}

size_t Scene::HookListSize(Hook hook) const {
    const HookList& list = _hooks[HookSlot(hook)];
    return list.items.size() - list.holes;
}

// ---- services ----------------------------------------------------------------------------------------

void Scene::RegisterPhase(FramePhase phase, SceneService* service) {
    auto& list = _phases[static_cast<size_t>(phase)];
    // Registering twice has no effect. Services in a phase run in the order they registered.
    if (std::find(list.begin(), list.end(), service) == list.end()) {
        list.push_back(service);
    }
}

void Scene::UnregisterPhase(FramePhase phase, SceneService* service) {
    std::erase(_phases[static_cast<size_t>(phase)], service);
}

void Scene::RunServices(FramePhase phase) {
    auto& list = _phases[static_cast<size_t>(phase)];
    for (size_t i = 0; i < list.size(); ++i) {
        list[i]->RunPhase(phase);
    }
}

// ---- the frame ---------------------------------------------------------------------------------------

void Scene::Tick(float unscaledDeltaTime) {
    MakeCurrent(this);
    _inTick = true;
    if (_tickObserver != nullptr) [[unlikely]] {
        _tickObserver->TickBegins();
    }
    const int steps = _clock.BeginFrame(unscaledDeltaTime);
    // Before the fixed steps, so a component enabled since the last frame gets OnStart ahead of
    // its first OnFixedUpdate. The time is reported under Updates, a section that therefore ends
    // twice in a tick.
    RunStarts();
    SectionEnds(TickSection::Updates);
    // The count may differ from frame to frame; with zero steps the frame goes straight on to
    // input and updates.
    for (int step = 0; step < steps; ++step) {
        _clock.BeginFixedStep();
        RunHook(Hook::FixedUpdate);
        RunServices(FramePhase::PhysicsStep);
        _routines.RunFixedStepPhase();
        _clock.EndFixedStep();
    }
    SectionEnds(TickSection::FixedSteps);
    RunServices(FramePhase::Input);
    // Catches components enabled during the fixed steps or by input services, so they start before
    // this frame's OnUpdate.
    RunStarts();
    RunHook(Hook::Update);
    _routines.RunUpdatePhase();
    SectionEnds(TickSection::Updates);
    RunServices(FramePhase::Tweens);
    SectionEnds(TickSection::Tweens);
    RunServices(FramePhase::Navigation);
    SectionEnds(TickSection::Navigation);
    RunServices(FramePhase::Animation);
    SectionEnds(TickSection::Animators);
    RunHook(Hook::LateUpdate);
    RunServices(FramePhase::Camera);
    SectionEnds(TickSection::LateUpdatesAndCamera);
    RunServices(FramePhase::Ui);
    RunServices(FramePhase::Render);
    SectionEnds(TickSection::Ui);
    _routines.RunEndOfFramePhase();
    // Comes after the end-of-frame routines, so what they destroy also goes in this frame.
    FlushDestroyed();
    SectionEnds(TickSection::EndOfFrame);
    _inTick = false;
}

// ---- destruction -------------------------------------------------------------------------------------

void Scene::MarkDestroying(Node& node) {
    node._destroying = true;
    for (auto& child : node._children) {
        MarkDestroying(*child);
    }
}

void Scene::Destroy(Node* node) {
    if (!node || node->_destroying) {
        return;
    }
    MarkDestroying(*node);
    // Only the top node is queued, as its subtree goes with it. A later Destroy on a descendant
    // returns early because it is already marked.
    _destroyNodes.emplace_back(node);
}

void Scene::Destroy(Component* component) {
    if (!component || component->_destroying) {
        return;
    }
    component->_destroying = true;
    // A lookup of components by type passes over it from now on.
    ++_hierarchyChanges;
    _destroyComponents.emplace_back(component);
}

void Scene::FlushDestroyed() {
    // Destruction may request more destruction (OnDestroy of one object destroying another).
    while (!_destroyComponents.empty() || !_destroyNodes.empty()) {
        // The queue is moved out first, so requests made by hooks land in a fresh list and are
        // handled on the next round instead of disturbing this loop.
        auto components = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (auto& ref : components) {
            if (Component* component = ref.Get()) {
                DestroyComponentNow(*component);
            }
        }
        auto nodes = std::move(_destroyNodes);
        _destroyNodes.clear();
        for (auto& ref : nodes) {
            if (Node* node = ref.Get()) {
                DestroyNodeNow(*node);
            }
        }
    }
}

void Scene::DestroyComponentNow(Component& component) {
    component._destroying = true;
    DisableComponent(component);
    _routines.StopAllOwnedBy(&component);
    if (component._created) {
        component.OnDestroy();
    }
    Node& node = component.GetNode();
    // Looked up after the hooks, since they may have added components and moved the entries.
    // Erasing deletes the component, so the reference must not be used afterwards.
    auto it = std::find_if(node._components.begin(), node._components.end(),
                           [&](const auto& owned) { return owned.get() == &component; });
    if (it != node._components.end()) {
        node._components.erase(it);
    }
}

void Scene::CollectComponents(Node& node, std::vector<Component*>& out) {
    for (auto& component : node._components) {
        out.push_back(component.get());
    }
    for (auto& child : node._children) {
        CollectComponents(*child, out);
    }
}

void Scene::DestroyNodeNow(Node& node) {
    MarkDestroying(node);
    if (node._activeInHierarchy) {
        // Runs OnDisable over the whole subtree before the first OnDestroy below.
        DeactivateTree(node);
    }
    // A list made up front, parents before children, so an OnDestroy that adds a component or
    // child does not upset the loop.
    std::vector<Component*> components;
    CollectComponents(node, components);
    for (Component* component : components) {
        component->_destroying = true;
        // Needed again here because an inactive node skips DeactivateTree, and another component's
        // OnDisable may have started a routine since.
        _routines.StopAllOwnedBy(component);
        if (component->_created) {
            // Cleared before the hook, so OnDestroy cannot run twice for one component.
            component->_created = false;
            component->OnDestroy();
        }
    }
    auto& siblings = node._parent ? node._parent->_children : _roots;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& owned) { return owned.get() == &node; });
    if (it != siblings.end()) {
        ++_hierarchyChanges;
        // Taken out of the list before it is deleted, so destructors in the subtree run with the
        // sibling list already in order.
        std::unique_ptr<Node> owned = std::move(*it);
        siblings.erase(it);
        owned.reset();
    }
}

} // namespace Engine
