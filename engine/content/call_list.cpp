#include "engine/content/call_list.h"

#include "engine/scene/component_operations.h"
#include "engine/scene/node.h"

namespace Engine {

void BoundCall::Reflect(FieldVisitor& visitor) {
    visitor.Field("target", target);
    visitor.Field("operation", operation);
    Component* component = target.Get();
    if (!component || ComponentOperations::Find(*component, operation)) {
        return;
    }
    // The path names a node; bind to the component on it that has the operation.
    if (Component* owner = ComponentOperations::FindOn(component->GetNode(), operation)) {
        target = owner;
        return;
    }
    visitor.RejectField("operation", "no component on '" + component->GetNode().Name() +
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
