#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace Utilities::Finders {

// The sorted result of a finder: elements by a float key (a squared distance or an angle), iterated in
// ascending key order, one element per key. A caller keeps one and passes it to every query: Clear keeps
// the storage, so queries after the first allocate nothing.
template <typename T> class SortedFinds {
public:
    using Entry = std::pair<float, T*>;

    bool Contains(float key) const {
        const auto it = LowerBound(key);
        return it != _entries.end() && it->first == key;
    }
    // False, adding nothing, when the key is taken.
    bool TryAdd(float key, T* element) {
        const auto it = LowerBound(key);
        if (it != _entries.end() && it->first == key) {
            return false;
        }
        _entries.insert(it, Entry{key, element});
        return true;
    }
    void Clear() { _entries.clear(); }
    void Reserve(size_t count) { _entries.reserve(count); }

    bool Empty() const { return _entries.empty(); }
    size_t Size() const { return _entries.size(); }
    const Entry& operator[](size_t index) const { return _entries[index]; }
    // The element of the smallest key, or null.
    T* First() const { return _entries.empty() ? nullptr : _entries.front().second; }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    auto LowerBound(float key) const {
        return std::lower_bound(_entries.begin(), _entries.end(), key,
                                [](const Entry& entry, float value) { return entry.first < value; });
    }

    std::vector<Entry> _entries;
};

} // namespace Utilities::Finders
