/*
 * Keeps animation event handlers grouped by name and calls a group when its event is raised.
 * Registering creates a name's entry on first use, and lookups search the entries in order.
 * Unregistering empties an entry but leaves it in place, so raising checks for listeners as well
 * as for the entry.
 */
#include "engine/animation/animation_event_handlers.h"

#include "engine/core/name_hash.h"

namespace Engine {

AnimationEventHandlers::Entry* AnimationEventHandlers::Find(int32_t nameHash, std::string_view name) const {
    for (const auto& entry : _entries) {
        // The hash rejects most mismatches cheaply; the name comparison keeps two names with equal
        // hashes apart.
        if (entry->nameHash == nameHash && entry->name == name) {
            return entry.get();
        }
    }
    return nullptr;
}

AnimationEventHandlers::Entry& AnimationEventHandlers::EntryFor(std::string_view name) {
    const int32_t hash = HashName(name);
    if (Entry* entry = Find(hash, name)) {
        return *entry;
    }
    auto created = std::make_unique<Entry>();
    created->nameHash = hash;
    created->name = std::string(name);
    Entry& entry = *created;
    _entries.push_back(std::move(created));
    return entry;
}

void AnimationEventHandlers::Unregister(std::string_view name, const void* key) {
    if (Entry* entry = Find(HashName(name), name)) {
        entry->handlers.Remove(key);
    }
}

void AnimationEventHandlers::UnregisterAll(const void* key) {
    for (const auto& entry : _entries) {
        entry->handlers.Remove(key);
    }
}

bool AnimationEventHandlers::Raise(const AnimationEvent& event) const {
    // The event's hash must already be HashName of its handler, or a matching name is not found.
    const Entry* entry = Find(event.handlerHash, event.handler);
    if (!entry || !entry->handlers.HasListeners()) {
        return false;
    }
    entry->handlers.Raise(event);
    return true;
}

size_t AnimationEventHandlers::HandlerCount(std::string_view name) const {
    const Entry* entry = Find(HashName(name), name);
    return entry ? entry->handlers.ListenerCount() : 0;
}

} // namespace Engine
