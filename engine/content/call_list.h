#pragma once

#include "engine/content/field_visitor.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

#include <string>
#include <vector>

namespace Engine {

// One designer-bound call: a component in the document and the name of one of its registered operations
// (ComponentOperations). In content: {"target": "Node/Path", "operation": "StartTransitionToGame"}; the
// operation is looked up on the components of that node in add order and the call binds to the first that
// has it. A name no component there has fails the load at "operation". When several components on the
// node have an operation of that name, "component" names the registered type of the one meant:
// {"target": "GameStates", "component": "GameOverState", "operation": "ToMenu"}.
struct BoundCall {
    Ref<Component> target;
    std::string component;
    std::string operation;

    void Reflect(FieldVisitor& visitor);
};

// A designer-set list of calls made in order, for the controls and handlers designers wire up:
//   std::vector<BoundCall> onPress ... visitor.Field("onPress", onPress.calls); ... onPress.Invoke();
// A call whose target is gone (or being destroyed) is skipped.
struct CallList {
    std::vector<BoundCall> calls;

    void Invoke() const;
    bool Empty() const { return calls.empty(); }
};

} // namespace Engine
