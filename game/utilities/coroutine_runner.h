#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <functional>

namespace Utilities {

// A scene-wide place to run routines for objects that cannot run them themselves (state behaviours,
// plain objects). Routines run here belong to the runner: they go on after whatever started them ends.
class CoroutineRunner : public Engine::Component {
public:
    // The runner created most recently; null once it is destroyed.
    static CoroutineRunner* Instance();

    void OnCreate() override;
    void OnDestroy() override;

    // Starts WaitResult(delay, action) here and returns its handle.
    Engine::RoutineHandle Wait(float delay, std::function<void()> action);
    // A routine, not started: waits delay seconds of scaled time (zero or less: the next frame), then
    // runs action when one is given.
    static Engine::Routine WaitResult(float delay, std::function<void()> action);
    // Starts the routine here and returns its handle.
    Engine::RoutineHandle Run(Engine::Routine routine);
    // Stops that routine; an empty or finished handle does nothing.
    void Stop(Engine::RoutineHandle routine);
};

} // namespace Utilities
