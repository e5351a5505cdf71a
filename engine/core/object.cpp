/*
 * Keeps a process-wide table that maps an ObjectSlot to its live Object. Construction takes a
 * slot, destruction frees it under a new generation, and Resolve compares generations to turn away
 * stale handles.
 */
#include "engine/core/object.h"

#include <vector>

namespace Engine {

namespace {

struct SlotEntry {
    Object* object = nullptr;
    uint32_t generation = 1;
    // Links the free slots into a list; UINT32_MAX ends it.
    uint32_t nextFree = UINT32_MAX;
};

struct SlotTable {
    std::vector<SlotEntry> entries;
    uint32_t firstFree = UINT32_MAX;
    size_t live = 0;
    uint64_t nextId = 1;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

} // namespace

Object::Object(std::string name) : _name(std::move(name)) {
    SlotTable& table = Table();
    _id = table.nextId++;
    uint32_t index;
    if (table.firstFree != UINT32_MAX) {
        index = table.firstFree;
        table.firstFree = table.entries[index].nextFree;
    } else {
        index = static_cast<uint32_t>(table.entries.size());
        table.entries.emplace_back();
    }
    // Bound only after emplace_back, which may move the entries.
    SlotEntry& entry = table.entries[index];
    entry.object = this;
    entry.nextFree = UINT32_MAX;
    _slot = {index, entry.generation};
    ++table.live;
}

// Derived destructors run before this body, so the slot still resolves during them.
Object::~Object() {
    SlotTable& table = Table();
    SlotEntry& entry = table.entries[_slot.index];
    entry.object = nullptr;
    // Skip 0 on wrap-around: it marks an empty handle.
    entry.generation = entry.generation + 1 == 0 ? 1 : entry.generation + 1;
    entry.nextFree = table.firstFree;
    table.firstFree = _slot.index;
    --table.live;
}

Object* Object::Resolve(ObjectSlot slot) {
    const SlotTable& table = Table();
    if (slot.generation == 0 || slot.index >= table.entries.size()) {
        return nullptr;
    }
    const SlotEntry& entry = table.entries[slot.index];
    // An object in slot 3 at generation 1 leaves it at 2, so {3, 1} no longer matches and gives
    // nullptr.
    return entry.generation == slot.generation ? entry.object : nullptr;
}

size_t Object::LiveCount() {
    return Table().live;
}

} // namespace Engine
