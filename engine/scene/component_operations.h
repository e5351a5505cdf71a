#pragma once

#include "engine/scene/component.h"

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Named operations of component types, which designer-bound call lists (CallList) name. A type registers
// its operations once, in its module's Register<Module>Types, the way a node's components register named
// animation event handlers; an operation of a base type serves its derived types too.
//
//   ComponentOperations::Register<GameStatesManager>("StartTransitionToGame",
//                                                    &GameStatesManager::StartTransitionToGame);
class ComponentOperations {
public:
    struct Operation {
        std::string name;
        bool (*accepts)(const Component& component);
        std::function<void(Component&)> call;
    };

    // Registering a name again for the same type replaces it.
    template <std::derived_from<Component> T> static void Register(std::string name, void (T::*method)()) {
        Add({std::move(name), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
             [method](Component& c) { (static_cast<T&>(c).*method)(); }});
    }
    // The operation of that name the component's type has, or null.
    static const Operation* Find(const Component& component, std::string_view name);
    // The first component on the node (in add order) that has the operation, or null.
    static Component* FindOn(const Node& node, std::string_view name);

private:
    static void Add(Operation operation);
    static std::vector<Operation>& All();
};

} // namespace Engine
