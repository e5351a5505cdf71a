#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error };

// The engine's log. Lines go to stderr unless a sink is installed (tests install one to assert exact
// lines). Lines below the threshold (info by default: debug lines are dropped) never reach stderr, so
// recording backends can log every call cheaply; an installed sink sees every line.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }

    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink; returns the previous one so a caller can restore it. An empty sink means stderr.
    static Sink SetSink(Sink sink);
    // The least level that reaches stderr; a program's --log-level sets it.
    static void SetThreshold(LogLevel level);
    static LogLevel Threshold();
    // A line as the log writes it to stderr when no sink is installed, dropped below the threshold, for
    // a sink that passes lines on.
    static void WriteToStandardError(LogLevel level, std::string_view message);
    // Shorthands: a threshold of debug, or back to info.
    static void SetDebugEnabled(bool enabled);
    static bool DebugEnabled();
    // Whether a line of this level goes anywhere (debug lines reach an installed sink even when not
    // enabled), so a caller can skip building a costly line.
    static bool Writes(LogLevel level);

    static std::string_view LevelName(LogLevel level);
};

} // namespace Engine
