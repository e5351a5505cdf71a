#pragma once

#include "engine/core/event.h"

namespace Extensions {

// Adds a member handler unless it is already there. Subscriptions made on a touch going down and undone
// on it going up must not pile up when a tap (down and up in one frame) reports the down only.
template <typename T, typename... Args>
void AddOnce(Engine::Event<Args...>& event, T* object, void (T::*method)(Args...)) {
    if (!event.Contains(object, method)) {
        event.Add(object, method);
    }
}

} // namespace Extensions
