#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace Engine::NavigationDetail {

// Entries by object id in id order, kept in one sorted array: enabling and disabling carving obstacles
// every few frames (trees felled, pooled trees back) then reuses its storage instead of allocating a node
// per entry. An erased entry only leaves a gap that a new entry of its id fills again; the gaps are
// squeezed out once they outnumber the entries, so freeing a whole level of obstacles one by one costs
// what it frees, not that times what is left. New ids are the highest ones (objects get rising ids), so
// adding a level's obstacles appends. The subset of std::map the navigation code uses; inserting or
// erasing invalidates iterators.
template <typename V> class IdMap {
    struct Slot {
        std::pair<uint64_t, V> entry;
        bool live = false;
    };

public:
    using value_type = std::pair<uint64_t, V>;

    template <typename SlotIterator, typename Value> class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = IdMap::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        Iterator() = default;
        Iterator(SlotIterator at, SlotIterator end) : _at(at), _end(end) { SkipGaps(); }
        reference operator*() const { return _at->entry; }
        pointer operator->() const { return &_at->entry; }
        Iterator& operator++() {
            ++_at;
            SkipGaps();
            return *this;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a._at == b._at; }
        SlotIterator Slot() const { return _at; }

    private:
        void SkipGaps() {
            while (_at != _end && !_at->live) {
                ++_at;
            }
        }
        SlotIterator _at{};
        SlotIterator _end{};
    };
    using iterator = Iterator<typename std::vector<Slot>::iterator, value_type>;
    using const_iterator = Iterator<typename std::vector<Slot>::const_iterator, const value_type>;

    iterator begin() { return {_slots.begin(), _slots.end()}; }
    iterator end() { return {_slots.end(), _slots.end()}; }
    const_iterator begin() const { return {_slots.cbegin(), _slots.cend()}; }
    const_iterator end() const { return {_slots.cend(), _slots.cend()}; }
    bool empty() const { return _live == 0; }
    size_t size() const { return _live; }

    iterator find(uint64_t id) {
        const auto it = LowerBound(id);
        return it != _slots.end() && it->entry.first == id && it->live ? iterator{it, _slots.end()} : end();
    }
    const_iterator find(uint64_t id) const {
        const auto it = const_cast<IdMap*>(this)->LowerBound(id);
        return it != _slots.end() && it->entry.first == id && it->live ? const_iterator{it, _slots.cend()}
                                                                       : end();
    }
    // The entry of id, made with a default value when absent.
    V& operator[](uint64_t id) {
        auto it = _slots.empty() || _slots.back().entry.first < id ? _slots.end() : LowerBound(id);
        if (it != _slots.end() && it->entry.first == id) {
            if (!it->live) {
                it->live = true;
                it->entry.second = V{};
                ++_live;
            }
            return it->entry.second;
        }
        it = _slots.insert(it, Slot{value_type{id, V{}}, true});
        ++_live;
        return it->entry.second;
    }
    void erase(iterator it) {
        it.Slot()->live = false;
        it.Slot()->entry.second = V{};
        --_live;
        if (_slots.size() > 2 * _live + 16) {
            Squeeze();
        }
    }
    size_t erase(uint64_t id) {
        const iterator it = find(id);
        if (it == end()) {
            return 0;
        }
        erase(it);
        return 1;
    }
    void clear() {
        _slots.clear();
        _live = 0;
    }

private:
    typename std::vector<Slot>::iterator LowerBound(uint64_t id) {
        return std::lower_bound(_slots.begin(), _slots.end(), id,
                                [](const Slot& slot, uint64_t key) { return slot.entry.first < key; });
    }
    void Squeeze() {
        std::erase_if(_slots, [](const Slot& slot) { return !slot.live; });
    }

    std::vector<Slot> _slots;
    size_t _live = 0;
};

} // namespace Engine::NavigationDetail
