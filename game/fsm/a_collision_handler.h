#pragma once

namespace Engine {
struct Collision;
class FieldVisitor;
} // namespace Engine

namespace Internal::FSM::Scripts {

// A designer-placed reaction of a state to solid contacts; asked in order like ATriggerHandler.
class ACollisionHandler {
public:
    virtual ~ACollisionHandler() = default;

    virtual bool EnterHandler(const Engine::Collision& /*collision*/) { return false; }
    virtual bool ExitHandler(const Engine::Collision& /*collision*/) { return false; }

    virtual void Reflect(Engine::FieldVisitor& /*visitor*/) {}
};

} // namespace Internal::FSM::Scripts
