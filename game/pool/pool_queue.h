#pragma once

#include "engine/core/ref.h"

#include <cstddef>
#include <vector>

namespace Pool {

class PoolObject;

// The objects resting under one group key, oldest first. A ring over a vector: taking from the front and
// appending at the back reuse the same storage, so a queue grows to the most objects of its key that
// rested at once and then never allocates again (std::deque would keep allocating and freeing blocks as
// objects cycle through it).
class PoolQueue {
public:
    size_t Count() const { return _count; }
    bool Empty() const { return _count == 0; }

    void Enqueue(PoolObject* object);
    // Room for this many entries at once without growing. Never shrinks.
    void Reserve(size_t count);
    // The entry at the front; an entry whose object was destroyed since reads as null.
    Engine::Ref<PoolObject> Peek() const;
    // Removes the front entry and returns it (null when the queue is empty or its object is gone).
    Engine::Ref<PoolObject> Dequeue();
    // Removes the first entry holding the object, keeping the order of the others. False when absent.
    bool Remove(const PoolObject* object);

private:
    size_t Slot(size_t position) const { return (_head + position) % _items.size(); }
    void Grow(size_t size);

    std::vector<Engine::Ref<PoolObject>> _items;
    size_t _head = 0;
    size_t _count = 0;
};

} // namespace Pool
