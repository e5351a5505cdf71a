/*
 * Keeps a sliding window of timed positions per racer, added at the back and trimmed at the front.
 */
#include "apps/lumberlane/devtools/path_history.h"

namespace DevTools {

void PathHistory::Record(double time, const std::vector<Engine::Vec3>& positions) {
    // The first path's last time stands for them all, since a call stamps every racer alike.
    const bool backwards = !_paths.empty() && !_paths.front().empty() && time < _paths.front().back().time;
    if (backwards || positions.size() != _paths.size()) {
        _paths.assign(positions.size(), {});
    }
    for (size_t i = 0; i < positions.size(); ++i) {
        std::deque<Sample>& path = _paths[i];
        // Recording again at an unchanged time replaces the sample instead of adding a duplicate.
        if (!path.empty() && path.back().time == time) {
            path.back().position = positions[i];
        } else {
            path.push_back({time, positions[i]});
        }
        // With 5 seconds kept, recording at 12 drops samples older than 7.
        while (!path.empty() && path.front().time < time - _seconds) {
            path.pop_front();
        }
    }
}

} // namespace DevTools
