/*
 * Routes a log line to the installed sink or, without one, to stderr. Sink and threshold are
 * process-wide state read afresh on each write, so a change applies from the next line on.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace Engine {

namespace {
// Built on first use, so logging from another file's static initialiser still finds a constructed
// sink.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
LogLevel& CurrentThreshold() {
    static LogLevel threshold = LogLevel::Info;
    return threshold;
}
} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    if (!Writes(level)) {
        return;
    }
    if (auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    WriteToStandardError(level, message);
}

void Log::WriteToStandardError(LogLevel level, std::string_view message) {
    // Needed although Write checks first: with a sink installed and threshold Info, a Debug line
    // passes Write, and a sink forwarding it here is stopped.
    if (level < Threshold()) {
        return;
    }
    // The explicit precision bounds the read, since a string_view need not end in a null.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LevelName(level).size()), LevelName(level).data(),
                 static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    // A moved-from std::function has an unspecified value, so the slot must be assigned even when
    // the new sink is empty.
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetThreshold(LogLevel level) {
    CurrentThreshold() = level;
}
LogLevel Log::Threshold() {
    return CurrentThreshold();
}
void Log::SetDebugEnabled(bool enabled) {
    CurrentThreshold() = enabled ? LogLevel::Debug : LogLevel::Info;
}
bool Log::DebugEnabled() {
    return CurrentThreshold() == LogLevel::Debug;
}
bool Log::Writes(LogLevel level) {
    return level >= Threshold() || static_cast<bool>(CurrentSink());
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

} // namespace Engine
