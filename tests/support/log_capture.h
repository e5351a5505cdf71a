/*
 * Redirects the engine log into a list for as long as an object lives, then puts the earlier sink
 * back. Lines keep their order and level, and the queries filter them without changing the list.
 * Captures may nest, but must end in reverse order of creation for the right sink to return.
 */
#pragma once

#include "engine/core/log.h"

#include <string>
#include <vector>

namespace TestSupport {

// Collects every log line while alive, so a test can assert the exact text.
class LogCapture {
public:
    struct Line {
        Engine::LogLevel level;
        std::string text;
    };

    LogCapture() {
        // The sink holds this, so the object must stay at one address; the deleted copy operations
        // ensure that. The text arrives as a view and is copied to outlast the call.
        _previous = Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view text) {
            _lines.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { Engine::Log::SetSink(std::move(_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    std::vector<std::string> Texts(Engine::LogLevel level) const {
        std::vector<std::string> texts;
        for (const auto& line : _lines) {
            if (line.level == level) {
                texts.push_back(line.text);
            }
        }
        return texts;
    }
    std::vector<std::string> Errors() const { return Texts(Engine::LogLevel::Error); }
    std::vector<std::string> Warnings() const { return Texts(Engine::LogLevel::Warning); }
    // Matches part of a line at whatever level it was logged.
    bool Contains(std::string_view text) const {
        for (const auto& line : _lines) {
            if (line.text.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    Engine::Log::Sink _previous;
};

} // namespace TestSupport
