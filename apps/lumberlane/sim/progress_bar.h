#pragma once

#include <chrono>
#include <cstdio>

namespace Lumberlane {

// A one-line progress bar redrawn in place on a terminal: races done of all, races per second and the
// time left at that rate. Shows only when the stream is a terminal and the run has more than a few races;
// otherwise it writes nothing. It reads the wall clock: it reports on the run and never feeds it.
class ProgressBar {
public:
    ProgressBar(std::FILE* stream, int total);
    ~ProgressBar();

    // Redraws the bar for this many races done.
    void Done(int races);
    // Takes the bar off its line, so another line can be printed there before the next Done.
    void Clear();

private:
    std::FILE* _stream;
    int _total;
    bool _shown;
    std::chrono::steady_clock::time_point _start;
};

} // namespace Lumberlane
