#pragma once

#include <cstdint>

namespace Engine {

// The parts of Scene::Tick in the order they run, as a profiler groups them.
enum class TickSection : uint8_t {
    FixedSteps,           // OnFixedUpdate, the physics step and its contacts, fixed-step routines
    Updates,              // input, OnStart, OnUpdate, routines waiting a frame, seconds or a condition
    Tweens,               // tweens and sequences
    Navigation,           // navigation agents (and the mesh when it has to be built or carved)
    Animators,            // animator evaluation
    LateUpdatesAndCamera, // OnLateUpdate, the camera brain
    Ui,                   // UI layout, pointer events, rendering
    EndOfFrame,           // end-of-frame routines, destruction requested during the frame
    Count
};

// Told where a tick is, for a profiler (the bench) that times each part: the scene itself reads no clock.
// A scene without an observer pays one untaken branch per part.
class TickObserver {
public:
    virtual ~TickObserver() = default;
    virtual void TickBegins() = 0;
    // `section` has just ended; a section may end more than once in a tick (its parts are not adjacent).
    virtual void SectionEnds(TickSection section) = 0;
};

} // namespace Engine
