#include "engine/scene/component.h"

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace Engine {

Component::~Component() {
    if (_node) {
        _node->_scene->RemoveFromHookLists(*this);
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
