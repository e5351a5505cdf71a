/*
 * Entries occupy _count consecutive slots from _head, wrapping past the end of the vector;
 * additions, removals and growth all keep the slots outside that run null.
 */
#include "game/pool/pool_queue.h"

#include "game/pool/pool_object.h"

#include <algorithm>
#include <utility>

namespace Pool {

void PoolQueue::Enqueue(PoolObject* object) {
    if (_count == _items.size()) {
        // Growing first also keeps Slot from taking a remainder by zero while the vector is still
        // empty.
        Grow(_items.empty() ? 4 : _items.size() * 2);
    }
    _items[Slot(_count)] = object;
    ++_count;
}

Engine::Ref<PoolObject> PoolQueue::Peek() const {
    return _count == 0 ? Engine::Ref<PoolObject>() : _items[_head];
}

Engine::Ref<PoolObject> PoolQueue::Dequeue() {
    if (_count == 0) {
        return {};
    }
    Engine::Ref<PoolObject> front = std::exchange(_items[_head], {});
    _head = (_head + 1) % _items.size();
    --_count;
    return front;
}

bool PoolQueue::Remove(const PoolObject* object) {
    if (!object) {
        return false;
    }
    for (size_t position = 0; position < _count; ++position) {
        if (_items[Slot(position)].Get() != object) {
            continue;
        }
        // Close the gap by moving the later entries one place forward.
        for (size_t later = position + 1; later < _count; ++later) {
            _items[Slot(later - 1)] = _items[Slot(later)];
        }
        // With 4 slots, _head 3 and 3 entries (slots 3, 0, 1), removing the first shifts 0 into 3
        // and 1 into 0, then clears slot 1.
        _items[Slot(_count - 1)] = {};
        --_count;
        return true;
    }
    return false;
}

void PoolQueue::Reserve(size_t count) {
    if (_items.size() < count) {
        // Reserving 5 with 4 slots gives 8.
        Grow(std::max(count, _items.size() * 2));
    }
}

void PoolQueue::Grow(size_t size) {
    std::vector<Engine::Ref<PoolObject>> grown(size);
    for (size_t position = 0; position < _count; ++position) {
        grown[position] = _items[Slot(position)];
    }
    _items = std::move(grown);
    // The copy laid the entries out from slot 0, so the old head would point at the wrong one.
    _head = 0;
}

} // namespace Pool
