/*
 * Keeps one process-wide table of named calls on components; Add fills it, Find returns the first
 * entry whose name matches and whose type test accepts the component, and FindOn repeats that
 * search over a node's components.
 */
#include "engine/scene/component_operations.h"

#include "engine/scene/node.h"

namespace Engine {

std::vector<ComponentOperations::Operation>& ComponentOperations::All() {
    static std::vector<Operation> operations;
    return operations;
}

void ComponentOperations::Add(Operation operation) {
    for (Operation& existing : All()) {
        // The same type registering the name again: its accepts function is the same instantiation.
        if (existing.name == operation.name && existing.accepts == operation.accepts) {
            existing = std::move(operation);
            return;
        }
    }
    All().push_back(std::move(operation));
}

const ComponentOperations::Operation* ComponentOperations::Find(const Component& component,
                                                                std::string_view name) {
    // Registration order decides: if a base and a derived type share a name, the earlier entry
    // answers for a derived component.
    for (const Operation& operation : All()) {
        if (operation.name == name && operation.accepts(component)) {
            // Points into the table, so it holds only until an Add grows the vector.
            return &operation;
        }
    }
    return nullptr;
}

Component* ComponentOperations::FindOn(const Node& node, std::string_view name) {
    for (Component* component : node.GetComponents<Component>()) {
        if (Find(*component, name)) {
            return component;
        }
    }
    return nullptr;
}

} // namespace Engine
