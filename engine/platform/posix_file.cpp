/*
 * Repeats raw write and read calls until the content is through, since either call may handle
 * fewer bytes than asked. WriteAll leaves the descriptor open for its caller, while ReadAll opens
 * and closes its own.
 */
#include "engine/platform/posix_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Engine {

bool PosixFile::WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // If 10 bytes are offered and 4 are written, the next round offers the remaining 6.
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

PosixFile::ReadOutcome PosixFile::ReadAll(const std::filesystem::path& path, std::string& content,
                                          std::string& problem) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) { // nothing there to read or to protect
            return ReadOutcome::Missing;
        }
        problem = std::strerror(errno);
        return ReadOutcome::Failed;
    }
    char buffer[16 * 1024];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof(buffer));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            // The text is taken before close, which may change errno.
            problem = std::strerror(errno);
            ::close(fd);
            return ReadOutcome::Failed;
        }
        if (count == 0) {
            break;
        }
        // Bytes go after whatever the string already holds, and a later failure leaves those read
        // so far.
        content.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return ReadOutcome::Read;
}

} // namespace Engine
