#pragma once

#include "engine/core/vector3.h"

#include <deque>
#include <vector>

namespace DevTools {

// Where each racer has been over the last `seconds` of game time, for the path-curve drawer. A clock
// that runs backwards (a new game, a rebuilt level's reset) starts the curves over.
class PathHistory {
public:
    struct Sample {
        double time = 0;
        Engine::Vec3 position;
    };

    explicit PathHistory(double seconds = 5.0) : _seconds(seconds) {}

    // The racers' positions at `time`, in roster order; a roster of another size starts over.
    void Record(double time, const std::vector<Engine::Vec3>& positions);
    void Clear() { _paths.clear(); }

    size_t RacerCount() const { return _paths.size(); }
    const std::deque<Sample>& PathOf(size_t racer) const { return _paths.at(racer); }
    double Seconds() const { return _seconds; }

private:
    double _seconds;
    std::vector<std::deque<Sample>> _paths;
};

} // namespace DevTools
