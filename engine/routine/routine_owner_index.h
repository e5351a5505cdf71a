#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// Maps an owner's address to the first and last of its running routines (record indexes of the
// scheduler), so stopping an owner's routines visits only those. Open addressing with linear probing in a
// table kept at most half full: once the table has grown to the number of owners a scene has at one time,
// adding and removing owners allocates nothing.
class RoutineOwnerIndex {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    struct Range {
        uint32_t first = kNone;
        uint32_t last = kNone;
    };

    // The owner's range, or null when it has no running routine. Valid until the next Insert or Erase.
    Range* Find(const void* owner);
    // The owner's range, made empty when the owner is new. Valid until the next Insert or Erase.
    Range& Insert(const void* owner);
    void Erase(const void* owner);
    size_t Count() const { return _used; }
    // Grows the table now so that up to `owners` owners at once allocate nothing later.
    void Reserve(size_t owners);

private:
    struct Slot {
        const void* owner = nullptr;
        Range range;
    };
    size_t Home(const void* owner) const;
    size_t SlotOf(const void* owner) const; // the owner's slot or the empty one where it would go
    void Grow();

    std::vector<Slot> _slots;
    size_t _used = 0;
};

} // namespace Engine
