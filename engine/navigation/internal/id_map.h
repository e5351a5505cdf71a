#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine::NavigationDetail {

// Entries by object id in id order, kept in one sorted array: enabling and disabling carving obstacles
// every few frames (trees felled, pooled trees back) then reuses its storage instead of allocating a node
// per entry. The subset of std::map the navigation code uses; inserting or erasing invalidates iterators.
template <typename V> class IdMap {
public:
    using value_type = std::pair<uint64_t, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    bool empty() const { return _entries.empty(); }
    size_t size() const { return _entries.size(); }

    iterator find(uint64_t id) {
        const iterator it = LowerBound(id);
        return it != _entries.end() && it->first == id ? it : _entries.end();
    }
    const_iterator find(uint64_t id) const { return const_cast<IdMap*>(this)->find(id); }
    // The entry of id, made with a default value when absent.
    V& operator[](uint64_t id) {
        iterator it = LowerBound(id);
        if (it == _entries.end() || it->first != id) {
            it = _entries.insert(it, value_type{id, V{}});
        }
        return it->second;
    }
    void erase(iterator it) { _entries.erase(it); }
    size_t erase(uint64_t id) {
        const iterator it = find(id);
        if (it == _entries.end()) {
            return 0;
        }
        _entries.erase(it);
        return 1;
    }
    void clear() { _entries.clear(); }

private:
    iterator LowerBound(uint64_t id) {
        return std::lower_bound(_entries.begin(), _entries.end(), id,
                                [](const value_type& entry, uint64_t key) { return entry.first < key; });
    }

    std::vector<value_type> _entries;
};

} // namespace Engine::NavigationDetail
