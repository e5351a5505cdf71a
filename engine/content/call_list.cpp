#include "engine/content/call_list.h"

#include "engine/content/type_registry.h"

#include "engine/scene/component_operations.h"
#include "engine/scene/node.h"

namespace Engine {

namespace {

// The component of the registered type `typeName` on the node, or null.
Component* FindByTypeName(const Node& node, std::string_view typeName) {
    for (Component* candidate : node.GetComponents<Component>()) {
        const TypeInfo* info = TypeRegistry::Shared().FindByType(typeid(*candidate));
        if (info && info->name == typeName) {
            return candidate;
        }
    }
    return nullptr;
}

} // namespace

void BoundCall::Reflect(FieldVisitor& visitor) {
    // An entry that calls nothing would leave whatever waits on the call (a button's press) waiting.
    visitor.Field("target", target).Required();
    visitor.Field("component", component);
    visitor.Field("operation", operation);
    visitor.RequireField("operation", !operation.empty());
    Component* targetComponent = target.Get();
    if (!targetComponent) {
        return;
    }
    if (!component.empty()) {
        Component* named = FindByTypeName(targetComponent->GetNode(), component);
        if (!named) {
            visitor.RejectField("component",
                                "no " + component + " on '" + targetComponent->GetNode().Name() + "'");
        } else if (!ComponentOperations::Find(*named, operation)) {
            visitor.RejectField("operation", component + " has no operation '" + operation + "'");
        } else {
            target = named;
        }
        return;
    }
    if (ComponentOperations::Find(*targetComponent, operation)) {
        return;
    }
    // The path names a node; bind to the component on it that has the operation.
    if (Component* owner = ComponentOperations::FindOn(targetComponent->GetNode(), operation)) {
        target = owner;
        return;
    }
    visitor.RejectField("operation", "no component on '" + targetComponent->GetNode().Name() +
                                         "' has an operation '" + operation + "'");
}

void CallList::Invoke() const {
    // A call may change the list's owner; each call is looked up as it comes.
    for (size_t i = 0; i < calls.size(); ++i) {
        const BoundCall& call = calls[i];
        Component* component = call.target.Get();
        if (!IsPresent(component)) {
            continue;
        }
        if (const ComponentOperations::Operation* operation =
                ComponentOperations::Find(*component, call.operation)) {
            operation->call(*component);
        }
    }
}

} // namespace Engine
