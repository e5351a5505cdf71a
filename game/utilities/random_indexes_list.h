#pragma once

#include <span>
#include <vector>

namespace Others {

// The indexes 0 .. count-1 handed out in random order without repetition. Positions are drawn from the
// shared random source uniformly among the values not yet drawn; every draw removes its value.
class RandomIndexesList {
public:
    // Fills the list with 0, 1, ..., count - 1; a count below 1 gives an empty list.
    explicit RandomIndexesList(int count);

    // The number of values not yet drawn.
    int Count() const { return static_cast<int>(_indexes.size()); }

    // Draws: a random position among the values left; removes and returns its value. -1 when none is
    // left (no random draw is made then).
    int Value();
    // When 0 <= index < Count(): removes and returns the value at that position (a position among the
    // values left, not a value). Otherwise the same as Value().
    int GetByIndex(int index);
    // As GetByIndex(index), except that a random draw is repeated until it lands on a value that is not
    // in infoSkipSpawnPoints. Returns -1 and removes nothing when every value left is to be skipped.
    int GetByIndex(int index, std::span<const int> infoSkipSpawnPoints);
    // Removes the first remaining occurrence of each entry, in order; entries not left are ignored.
    void RemoveValues(std::span<const int> indexes);

    // The values not yet drawn, ascending.
    const std::vector<int>& Remaining() const { return _indexes; }

private:
    int TakeAt(int position);
    int DrawPosition() const;

    std::vector<int> _indexes;
};

} // namespace Others
