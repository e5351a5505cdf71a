#include "engine/routine/routine_owner_index.h"

namespace Engine {

size_t RoutineOwnerIndex::Home(const void* owner) const {
    // Addresses are aligned and close together; a multiplicative mix spreads them over the table.
    const uint64_t mixed = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(owner)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(mixed >> 32) & (_slots.size() - 1);
}

size_t RoutineOwnerIndex::SlotOf(const void* owner) const {
    size_t slot = Home(owner);
    while (_slots[slot].owner && _slots[slot].owner != owner) {
        slot = (slot + 1) & (_slots.size() - 1);
    }
    return slot;
}

RoutineOwnerIndex::Range* RoutineOwnerIndex::Find(const void* owner) {
    if (_used == 0) {
        return nullptr;
    }
    Slot& slot = _slots[SlotOf(owner)];
    return slot.owner ? &slot.range : nullptr;
}

RoutineOwnerIndex::Range& RoutineOwnerIndex::Insert(const void* owner) {
    if ((_used + 1) * 2 > _slots.size()) {
        Grow();
    }
    Slot& slot = _slots[SlotOf(owner)];
    if (!slot.owner) {
        slot.owner = owner;
        slot.range = {};
        ++_used;
    }
    return slot.range;
}

void RoutineOwnerIndex::Erase(const void* owner) {
    if (_used == 0) {
        return;
    }
    size_t hole = SlotOf(owner);
    if (!_slots[hole].owner) {
        return;
    }
    _slots[hole] = {};
    --_used;
    // Shift later entries of the probe run back into the hole, so every entry stays reachable from its
    // home slot without markers for removed ones.
    const size_t mask = _slots.size() - 1;
    for (size_t next = (hole + 1) & mask; _slots[next].owner; next = (next + 1) & mask) {
        const size_t home = Home(_slots[next].owner);
        // The entry may move to the hole unless its home lies cyclically in (hole, next].
        const bool homeAfterHole = ((next - home) & mask) < ((next - hole) & mask);
        if (!homeAfterHole) {
            _slots[hole] = _slots[next];
            _slots[next] = {};
            hole = next;
        }
    }
}

void RoutineOwnerIndex::Reserve(size_t owners) {
    while (_slots.size() < 2 * owners) {
        Grow();
    }
}

void RoutineOwnerIndex::Grow() {
    std::vector<Slot> old = std::move(_slots);
    _slots.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    for (const Slot& slot : old) {
        if (slot.owner) {
            _slots[SlotOf(slot.owner)] = slot;
        }
    }
}

} // namespace Engine
