#pragma once

namespace Engine {
class Collider;
class FieldVisitor;
} // namespace Engine

namespace Internal::FSM::Scripts {

// A designer-placed reaction of a state to trigger contacts. A state asks its handlers in order and
// stops at the first that reports the contact handled; this base handles nothing.
class ATriggerHandler {
public:
    virtual ~ATriggerHandler() = default;

    virtual bool EnterHandler(Engine::Collider& /*other*/) { return false; }
    virtual bool ExitHandler(Engine::Collider& /*other*/) { return false; }

    virtual void Reflect(Engine::FieldVisitor& /*visitor*/) {}
};

} // namespace Internal::FSM::Scripts
