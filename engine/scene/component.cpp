/*
 * Connects a component to the scene through _node: enable changes, routine calls and hook-list
 * removal are forwarded there. Routines are started with the component's own address as owner,
 * which is how StopAllRoutines finds them again. Scoped subscriptions are kept as pairs of
 * callables and undone together.
 */
#include "engine/scene/component.h"

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace Engine {

Component::~Component() {
    ReleaseSubscriptions();
    if (_node) {
        _node->_scene->RemoveFromHookLists(*this);
    }
}

bool Component::IsDestroying() const {
    return _destroying || (_node && _node->IsDestroying());
}

void Component::AddScoped(std::function<bool()> sourceAlive, std::function<void()> remove) {
    _subscriptions.push_back({std::move(sourceAlive), std::move(remove)});
}

void Component::ReleaseSubscriptions() {
    // A handler removed here may be what triggers another subscription; take the list first.
    auto subscriptions = std::move(_subscriptions);
    _subscriptions.clear();
    for (auto& subscription : subscriptions) {
        // Asked first because remove reaches into the event or animator, which may already be
        // destroyed.
        if (subscription.sourceAlive()) {
            subscription.remove();
        }
    }
}

Scene& Component::GetScene() const {
    return _node->GetScene();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    if (_node) {
        _node->_scene->ComponentEnabledChanged(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The component's own enabled flag is not tested. On refusal the routine parameter is
    // destroyed before any of its body has run.
    if (!_node || !_node->ActiveInHierarchy() || _destroying) {
        Log::Error("routine not started: node '" + (_node ? _node->Path() : std::string("?")) +
                   "' is inactive");
        return {};
    }
    return _node->_scene->Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (_node) {
        _node->_scene->Routines().Stop(handle);
    }
}

void Component::StopAllRoutines() {
    if (_node) {
        _node->_scene->Routines().StopAllOwnedBy(this);
    }
}

void Component::Reflect(FieldVisitor& /*visitor*/) {}

} // namespace Engine
