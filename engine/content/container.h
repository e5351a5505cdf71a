#pragma once

#include "engine/content/field_visitor.h"
#include "engine/content/initializable.h"
#include "engine/content/type_name.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

#include <concepts>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Engine {

class Node;
class Scene;

// The composition root's dependency container. Bind the scene's single instances in order (existing scene
// components, or plain objects the container creates and owns), then Install: every field declared with
// FieldVisitor::Dependency, on the bound objects and on every component in the scene (inactive ones too),
// is filled by type; then the bound objects that implement IInitializable are initialized in binding
// order. Plain objects with dependencies declare `void Reflect(Engine::FieldVisitor&)` like components.
//
// A dependency of type T is filled by the binding of exactly T; failing that, for T derived from
// Engine::Object, by the first bound object that is a T. A dependency nothing is bound for is an error
// naming the field, its owner and the type; Install reports each one and then initializes nothing.
class Container {
public:
    Container() = default;
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // Binds an existing object (not owned), e.g. a scene component. Binding a second object of the same
    // type is refused with an error.
    template <typename T> T& Bind(T& instance);
    // The same for a looked-up object (scene.FindComponent<T>()); null is logged and bound as nothing.
    template <typename T> T* Bind(T* instance) {
        if (!instance) {
            Log::Error("container: nothing to bind as " + TypeName<T>());
            return nullptr;
        }
        return &Bind(*instance);
    }
    // Creates, binds and owns a plain object.
    template <typename T, typename... Args> T& BindNew(Args&&... args);

    // The object bound as T (exactly, then by Object type), or null.
    template <typename T> T* Resolve() const { return static_cast<T*>(Find(typeid(T), ObjectTest<T>())); }

    // Fills the dependencies of the bound objects and of every component of the scene, then initializes.
    // False (nothing initialized) when a dependency is missing.
    bool Install(Scene& scene);
    // Fills the dependencies of every component under a node (a tree made after Install). False when one is
    // missing.
    bool Inject(Node& root);
    bool Inject(Component& component);

    size_t BindingCount() const { return _bindings.size(); }

private:
    struct Binding {
        const std::type_info* type;
        void* object;
        Object* asObject;                      // when T derives from Engine::Object
        void (*reflect)(void*, FieldVisitor&); // when T declares Reflect
        IInitializable* initializable;         // when T implements IInitializable
        void (*destroy)(void*);                // when owned
    };
    using ObjectTestFunction = bool (*)(Object*);

    template <typename T> static ObjectTestFunction ObjectTest() {
        if constexpr (std::derived_from<T, Object>) {
            return [](Object* object) { return dynamic_cast<T*>(object) != nullptr; };
        } else {
            return nullptr;
        }
    }
    template <typename T> Binding MakeBinding(T& instance);
    bool Add(Binding binding);
    void* Find(const std::type_info& type, ObjectTestFunction test) const;
    // Fills one object's dependencies; false when one is missing (each reported).
    bool Fill(void* object, void (*reflect)(void*, FieldVisitor&), const std::string& owner);
    bool FillComponent(Component& component);
    bool FillTree(Node& node, std::vector<const void*>& bound);

    std::vector<Binding> _bindings;
    std::vector<Binding> _refused;
};

template <typename T> Container::Binding Container::MakeBinding(T& instance) {
    Binding binding{&typeid(T), &instance, nullptr, nullptr, nullptr, nullptr};
    if constexpr (std::derived_from<T, Object>) {
        binding.asObject = &instance;
    }
    if constexpr (requires(T & object, FieldVisitor & visitor) { object.Reflect(visitor); }) {
        binding.reflect = [](void* object, FieldVisitor& visitor) {
            static_cast<T*>(object)->Reflect(visitor);
        };
    }
    if constexpr (std::derived_from<T, IInitializable>) {
        binding.initializable = &instance;
    }
    return binding;
}

template <typename T> T& Container::Bind(T& instance) {
    Add(MakeBinding(instance));
    return instance;
}

template <typename T, typename... Args> T& Container::BindNew(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    Binding binding = MakeBinding(*owned);
    binding.destroy = [](void* object) { delete static_cast<T*>(object); };
    T& instance = *owned.release();
    // A refused binding is still owned (and destroyed with the container), so the reference stays valid.
    if (!Add(binding)) {
        _refused.push_back(binding);
    }
    return instance;
}

} // namespace Engine
