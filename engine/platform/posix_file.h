#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Small blocking helpers over POSIX file descriptors, retrying interrupted calls.
class PosixFile {
public:
    // Writes every byte; false with errno set on failure.
    static bool WriteAll(int fd, std::string_view content);

    enum class ReadOutcome { Read, Missing, Failed };
    // Reads a whole file into `content`; `problem` is set when the outcome is Failed.
    static ReadOutcome ReadAll(const std::filesystem::path& path, std::string& content, std::string& problem);
};

} // namespace Engine
