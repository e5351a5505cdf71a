/*
 * Serialises a batch of events to JSON lines and appends them to one file. Deliver creates the
 * folder, opens the file, builds the whole batch as one string through LineFor and ValueJson, then
 * writes and closes it. It returns true only when both write and close succeed, or when there was
 * nothing to deliver.
 */
#include "engine/platform/json_lines_analytics_sink.h"

#include "engine/core/log.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/json_text.h"
#include "engine/platform/posix_file.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>
#include <variant>

namespace Engine {

namespace {

nlohmann::ordered_json ValueJson(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, double>) {
                // Game code reports float values; print those without the digits widening added.
                float narrow = static_cast<float>(v);
                // A double that survives narrowing equals a float exactly: 0.1f widened is printed
                // as 0.1, while the double 0.1 changes when narrowed and is passed on as it is.
                if (std::isfinite(v) && static_cast<double>(narrow) == v) {
                    return JsonText::FloatNumber(narrow);
                }
                return v;
            } else {
                return v;
            }
        },
        value);
}

// A run killed mid-line leaves the file without its last newline; start on a fresh line so that the
// broken line stays the only bad one.
bool EndsMidLine(int fd) {
    struct stat info {};
    // An empty file has no last byte, and reading at size - 1 would ask for offset -1.
    if (::fstat(fd, &info) != 0 || info.st_size == 0) {
        return false;
    }
    char last = '\n';
    return ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n';
}

} // namespace

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path dataFolder)
    : _folder(std::move(dataFolder)), _filePath(_folder / FileName) {}

std::string JsonLinesAnalyticsSink::LineFor(const AnalyticsEvent& event) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& param : event.params) {
        params[param.key] = ValueJson(param.value);
    }
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["event"] = event.name;
    line["params"] = std::move(params);
    return JsonText::Dump(line);
}

bool JsonLinesAnalyticsSink::Deliver(std::span<const AnalyticsEvent> events) {
    if (events.empty()) {
        return true;
    }
    if (!DataDirectory::Create(_folder)) {
        return false;
    }
    // Opened for reading too because EndsMidLine reads the last byte; O_APPEND puts each write at
    // the end of the file.
    int fd = ::open(_filePath.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("analytics: cannot open " + _filePath.string() + ": " + std::strerror(errno));
        return false;
    }
    std::string text = EndsMidLine(fd) ? "\n" : "";
    for (const auto& event : events) {
        text += LineFor(event);
        text += '\n';
    }
    bool written = PosixFile::WriteAll(fd, text);
    int error = errno;
    // A close error turns success into failure, but does not replace the errno of an earlier
    // failed write.
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        Log::Error("analytics: cannot append to " + _filePath.string() + ": " + std::strerror(error));
    }
    return written;
}

} // namespace Engine
