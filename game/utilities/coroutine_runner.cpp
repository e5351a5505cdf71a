/*
 * Keeps a reference to the latest runner and starts routines on it for other objects. Wait wraps a
 * delayed action in a routine, while Run takes one ready made.
 */
#include "game/utilities/coroutine_runner.h"

#include "engine/core/ref.h"

#include <utility>

namespace Utilities {

namespace {
Engine::Ref<CoroutineRunner> g_instance;
}

CoroutineRunner* CoroutineRunner::Instance() {
    return g_instance.Get();
}

void CoroutineRunner::OnCreate() {
    g_instance = this;
}

void CoroutineRunner::OnDestroy() {
    // An older runner destroyed after a newer one took over must not clear the newer one's
    // registration.
    if (g_instance.Get() == this) {
        g_instance.Reset();
    }
}

Engine::RoutineHandle CoroutineRunner::Wait(float delay, std::function<void()> action) {
    return StartRoutine(WaitResult(delay, std::move(action)));
}

Engine::Routine CoroutineRunner::WaitResult(float delay, std::function<void()> action) {
    co_await Engine::WaitForSeconds(delay);
    // Calling an empty std::function would throw, so a wait without an action just ends.
    if (action) {
        action();
    }
}

Engine::RoutineHandle CoroutineRunner::Run(Engine::Routine routine) {
    return StartRoutine(std::move(routine));
}

void CoroutineRunner::Stop(Engine::RoutineHandle routine) {
    if (routine) {
        StopRoutine(routine);
    }
}

} // namespace Utilities
