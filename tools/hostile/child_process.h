#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace Hostile {

// Bounds for one run of a child program.
struct ChildLimits {
    std::chrono::seconds wallTime{30};
    // Address space in MiB (RLIMIT_AS), for programs built without AddressSanitizer, which reserves far
    // more address space than it uses; 0 leaves it unset. Under AddressSanitizer the resident size is
    // bounded instead (hard_rss_limit_mb, set in ASAN_OPTIONS for the child).
    size_t addressSpaceMb = 0;
    size_t residentMb = 0;
};

// How one run ended. `signal` is the signal that killed it (0 when it exited); a run over its wall time
// is killed with SIGKILL and says so in `timedOut`.
struct ChildResult {
    int exitCode = -1;
    int signal = 0;
    bool timedOut = false;
    long maxResidentKb = 0;
    double seconds = 0;
    std::string out;
    std::string err;

    bool Exited() const { return signal == 0 && !timedOut; }
    // AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer reports on stderr.
    bool SanitizerReport() const;
    // "exit 1", "signal 11 (Segmentation fault)", "timed out after 30 s".
    std::string Describe() const;
};

// Runs `argv` (argv[0] a path to the program) with its output captured and the limits applied; blocks
// until it ends or its wall time is up.
ChildResult RunChild(const std::vector<std::string>& argv, const ChildLimits& limits);

} // namespace Hostile
