#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/input/input_result.h"

namespace Controllers {

// Turns the engine's primary pointer into the touch events of the race: OnDown at the start of a touch,
// OnDrag on every frame it is held, OnUp at its end, each with a copy of the sample. The events are
// class-wide, so listeners need no reference to the handler; a listener bound to a component is dropped
// once that component is destroyed. Input comes only from Engine::Input, so scripted input (tests, the
// bot) drives exactly what a finger does.
//
// A press and a release inside one frame read as a down only: no OnUp follows for that touch.
class InputHandler : public Engine::Component {
public:
    static inline Engine::Event<const InputResult&> OnDown;
    static inline Engine::Event<const InputResult&> OnDrag;
    static inline Engine::Event<const InputResult&> OnUp;

    // Normalised distance from the down point beyond which the touch counts as moved.
    float startMoveShift = 0.05f;
    // Seconds without moving after which the touch counts as held.
    float startHoldTime = 0.3f;

    // The sample being built for the current touch.
    const InputResult& Current() const { return _inputResult; }

    void OnCreate() override;
    void OnUpdate() override;

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    void Down();
    void Drag();
    void Up();
    // Previous, Current and the time from this frame's pointer, then the classification.
    void Sample();
    void UpdateState();

    InputResult _inputResult;
};

} // namespace Controllers
