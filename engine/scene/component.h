#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component_cast.h"
#include "engine/scene/hooks.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Node;
class Scene;
class FieldVisitor;

// Base of everything that lives on a node. A component is enabled when its own flag is set and its node
// is active in the hierarchy; the scene calls the hooks below while it is. Components are made with
// Node::AddComponent<T>() (or by the content loader), which records the hooks T overrides.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Node& GetNode() const { return *_node; }
    Scene& GetScene() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Own flag set and node active in the hierarchy, and the enable hooks have run.
    bool IsActiveAndEnabled() const { return _live; }
    // Destruction of the component or of its node requested and not yet carried out.
    bool IsDestroying() const override;

    // Routines run on this component and end when its node is deactivated or the component destroyed.
    // Starting one on an inactive node logs an error and returns an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Scoped subscriptions: the handler stays added until this component is next disabled or destroyed,
    // so subscribing in OnEnable needs no matching removal in OnDisable. Subscribing again while added
    // adds nothing. An event destroyed first is simply forgotten.
    //   void OnEnable() override { Subscribe(channel->Damaged, &TreeBar::OnDamaged); }
    template <typename T, typename... A> void Subscribe(Event<A...>& event, void (T::*method)(A...)) {
        T* self = static_cast<T*>(this);
        event.Add(self, method);
        AddScoped([lifetime = event.Lifetime()] { return !lifetime.expired(); },
                  [&event, self, method] { event.Remove(self, method); });
    }
    // A callable keyed by this component: one callable per event and component.
    template <typename... A, typename F>
    requires(!std::is_member_function_pointer_v<std::decay_t<F>>) void Subscribe(Event<A...>& event,
                                                                                 F&& handler) {
        event.Add(this, std::forward<F>(handler));
        AddScoped([lifetime = event.Lifetime()] { return !lifetime.expired(); },
                  [&event, this] { event.Remove(this); });
    }
    // An animation event of an animator (any component with Register/UnregisterEventHandler), keyed by
    // this component under the handler name.
    template <typename AnimatorT, typename F>
    void SubscribeAnimationEvent(AnimatorT& animator, std::string_view handlerName, F&& handler) {
        animator.RegisterEventHandler(handlerName, this, std::forward<F>(handler));
        Ref<AnimatorT> source(&animator);
        AddScoped(
            [source] { return static_cast<bool>(source); },
            [source, name = std::string(handlerName), this] { source->UnregisterEventHandler(name, this); });
    }
    size_t ScopedSubscriptionCount() const { return _subscriptions.size(); }

    // Designer fields and dependencies, declared once (content loading, copies, validation).
    virtual void Reflect(FieldVisitor& visitor);

    uint32_t HookMask() const { return _hookMask; }

    // Lifecycle hooks.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnDestroy() {}
    // Per-frame hooks: dispatched only to types that override them.
    virtual void OnFixedUpdate() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    // Physics contacts, reported inside the physics step.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

private:
    friend class Node;
    friend class Scene;
    template <typename T> friend T* ComponentCast(Component* component);

    struct ScopedSubscription {
        std::function<bool()> sourceAlive;
        std::function<void()> remove;
    };
    void AddScoped(std::function<bool()> sourceAlive, std::function<void()> remove);
    void ReleaseSubscriptions();
    std::vector<ScopedSubscription> _subscriptions;

    Node* _node = nullptr;
    uint32_t _hookMask = 0;
    bool _enabled = true;
    bool _live = false;
    bool _created = false;
    bool _started = false;
    bool _destroying = false;
    bool _pendingStart = false;
    uint16_t _typeId = ComponentCastDetail::kUnknownType; // given when attached to a node
    std::array<int32_t, static_cast<size_t>(Hook::Count)> _hookIndex{-1, -1, -1};
};

namespace HookMaskDetail {
template <typename T> constexpr uint32_t Compute() {
    uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()>) {
        mask |= HookFixedUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) {
        mask |= HookUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>) {
        mask |= HookLateUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>) {
        mask |= HookTriggerEnter;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>) {
        mask |= HookTriggerExit;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)>) {
        mask |= HookCollisionEnter;
    }
    return mask;
}
} // namespace HookMaskDetail

template <typename T> constexpr uint32_t HookMaskOf() {
    return HookMaskDetail::Compute<T>();
}

// dynamic_cast<T*>(component), answered from T's table once the component's dynamic type was seen.
template <typename T> T* ComponentCast(Component* component) {
    using Target = std::remove_const_t<T>;
    if (component == nullptr) {
        return nullptr;
    }
    if constexpr (std::is_same_v<Target, Component>) {
        return component;
    } else {
        const uint16_t id = component->_typeId;
        if (id == ComponentCastDetail::kUnknownType) {
            return dynamic_cast<Target*>(component);
        }
        int32_t& entry = ComponentCastDetail::Table<Target>()[id];
        if (entry == 0) {
            Target* typed = dynamic_cast<Target*>(component);
            entry = typed == nullptr ? 2
                                     : static_cast<int32_t>(reinterpret_cast<char*>(typed) -
                                                            reinterpret_cast<char*>(component)) *
                                               2 +
                                           1;
        }
        if (entry == 2) {
            return nullptr;
        }
        return reinterpret_cast<Target*>(reinterpret_cast<char*>(component) + (entry - 1) / 2);
    }
}
template <typename T> const T* ComponentCast(const Component* component) {
    return ComponentCast<const T>(const_cast<Component*>(component));
}

} // namespace Engine
