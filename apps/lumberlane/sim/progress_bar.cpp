/*
 * Turns a count of finished races into a status line that overwrites itself. The constructor
 * decides once whether the bar shows, and Done and Clear both obey that flag.
 */
#include "apps/lumberlane/sim/progress_bar.h"

#include <string>
#include <unistd.h>

namespace Lumberlane {

namespace {
constexpr int FewRaces = 3;
constexpr int BarWidth = 30;
} // namespace

ProgressBar::ProgressBar(std::FILE* stream, int total)
    : _stream(stream), _total(total), _shown(total > FewRaces && ::isatty(::fileno(stream)) == 1),
      _start(std::chrono::steady_clock::now()) {}

ProgressBar::~ProgressBar() {
    Clear();
}

void ProgressBar::Clear() {
    if (_shown) {
        std::fprintf(_stream, "\r\033[K");
        std::fflush(_stream);
    }
}

void ProgressBar::Done(int races) {
    if (!_shown) {
        return;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    const double rate = seconds > 0.0 ? races / seconds : 0.0;
    const double left = rate > 0.0 ? (_total - races) / rate : 0.0;
    // Whole-number division rounds down: 50 of 200 races fill 30 * 50 / 200 = 7 marks. The count
    // must not exceed the total, or the number of dots below turns negative.
    const int filled = _total > 0 ? BarWidth * races / _total : BarWidth;
    const std::string bar = std::string(static_cast<size_t>(filled), '#') +
                            std::string(static_cast<size_t>(BarWidth - filled), '.');
    std::fprintf(_stream, "\r[%s] %d/%d races, %.1f races/s, %.0f s left\033[K", bar.c_str(), races, _total,
                 rate, left);
    std::fflush(_stream);
}

} // namespace Lumberlane
