#pragma once

#include "engine/animation/animation_event.h"
#include "engine/core/event.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

// Handlers for animation events, by handler name. Each name keeps its handlers in registration order;
// a key identifies a handler for removal. Registering a key again under the same name replaces its
// handler, so a component that registers in every OnEnable is never called twice. Raising follows
// Engine::Event: over the handlers as they were when the raise began, allocating nothing.
class AnimationEventHandlers {
public:
    // handler: void(const AnimationEvent&) or void(). A key that is an Object (a component passing
    // `this`) binds the handler to it: a destroyed owner's handler is neither called nor counted.
    template <typename K, typename F> void Register(std::string_view name, const K* key, F&& handler) {
        Entry& entry = EntryFor(name);
        entry.handlers.Remove(key);
        if constexpr (std::is_invocable_v<F&, const AnimationEvent&>) {
            entry.handlers.Add(key, std::function<void(const AnimationEvent&)>(std::forward<F>(handler)));
        } else {
            static_assert(std::is_invocable_v<F&>, "an animation event handler takes the event or nothing");
            entry.handlers.Add(key,
                               [call = std::forward<F>(handler)](const AnimationEvent&) mutable { call(); });
        }
    }
    void Unregister(std::string_view name, const void* key);
    // Removes the key's handlers under every name.
    void UnregisterAll(const void* key);
    void Clear() { _entries.clear(); }

    // Calls the handlers named by the event; false when there are none.
    bool Raise(const AnimationEvent& event) const;
    size_t HandlerCount(std::string_view name) const;

private:
    struct Entry {
        int32_t nameHash = 0;
        std::string name;
        Event<const AnimationEvent&> handlers;
    };

    Entry& EntryFor(std::string_view name);
    Entry* Find(int32_t nameHash, std::string_view name) const;

    // Entries stay put while a raise runs, whatever is registered meanwhile.
    std::vector<std::unique_ptr<Entry>> _entries;
};

} // namespace Engine
