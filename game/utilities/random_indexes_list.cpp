/*
 * Keeps the undrawn indexes in a vector and serves each draw by picking a position and erasing the
 * element there. Picking and erasing are separate steps, so a drawn value can be checked before it
 * is taken.
 */
#include "game/utilities/random_indexes_list.h"

#include "engine/core/random.h"

#include <algorithm>

namespace Others {

namespace {

bool Contains(std::span<const int> values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

RandomIndexesList::RandomIndexesList(int count) {
    if (count < 1) {
        return;
    }
    _indexes.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        _indexes.push_back(i);
    }
}

int RandomIndexesList::Value() {
    if (_indexes.empty()) {
        return -1;
    }
    return TakeAt(DrawPosition());
}

int RandomIndexesList::GetByIndex(int index) {
    if (index >= 0 && index < Count()) {
        return TakeAt(index);
    }
    return Value();
}

int RandomIndexesList::GetByIndex(int index, std::span<const int> infoSkipSpawnPoints) {
    if (index >= 0 && index < Count()) {
        return TakeAt(index);
    }
    // The redraw loop below can end only if some value is allowed, so this check has to come
    // first.
    const bool anyAllowed = std::any_of(_indexes.begin(), _indexes.end(),
                                        [&](int value) { return !Contains(infoSkipSpawnPoints, value); });
    if (!anyAllowed) {
        return -1;
    }
    for (;;) {
        // A rejected draw removes nothing but still uses up a number from the shared random
        // source.
        const int position = DrawPosition();
        if (!Contains(infoSkipSpawnPoints, _indexes[static_cast<size_t>(position)])) {
            return TakeAt(position);
        }
    }
}

void RandomIndexesList::RemoveValues(std::span<const int> indexes) {
    for (const int value : indexes) {
        const auto found = std::find(_indexes.begin(), _indexes.end(), value);
        if (found != _indexes.end()) {
            _indexes.erase(found);
        }
    }
}

int RandomIndexesList::TakeAt(int position) {
    // With 0, 1, 2, 3 left, position 1 returns 1 and leaves 0, 2, 3; position 1 then returns 2.
    const auto at = _indexes.begin() + position;
    const int value = *at;
    _indexes.erase(at);
    return value;
}

// Callers make sure that a value is left before they draw.
int RandomIndexesList::DrawPosition() const {
    return Engine::Random::Shared().Range(0, Count());
}

} // namespace Others
