/*
 * Replaces a file by writing a temporary beside it, syncing that, renaming it over the target and
 * syncing the parent folder. The first failing step is remembered together with its errno, which
 * cleanup calls could otherwise overwrite. A failure from the write up to the rename removes the
 * temporary and leaves the target as it was.
 */
#include "engine/platform/atomic_file.h"

#include "engine/platform/posix_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Engine {

namespace {

std::string Failure(std::string_view step, const std::filesystem::path& path, int error) {
    return std::string(step) + " " + path.string() + ": " + std::strerror(error);
}

bool SyncFolder(const std::filesystem::path& folder, std::string& problem) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        problem = Failure("cannot open folder", folder, errno);
        return false;
    }
    bool synced = ::fsync(fd) == 0;
    // close may change errno, so it is saved first; the value is used only when the sync failed.
    int error = errno;
    ::close(fd);
    if (!synced) {
        problem = Failure("cannot sync folder", folder, error);
    }
    return synced;
}

} // namespace

std::filesystem::path AtomicFile::TemporaryPathFor(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    // Appends to the full name instead of replacing the extension: save.json becomes
    // save.json.tmp.
    temporary += ".tmp";
    return temporary;
}

bool AtomicFile::Replace(const std::filesystem::path& path, std::string_view content, std::string& problem) {
    const std::filesystem::path temporary = TemporaryPathFor(path);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        problem = Failure("cannot create", temporary, errno);
        return false;
    }
    const char* failedStep = nullptr;
    if (!PosixFile::WriteAll(fd, content)) {
        failedStep = "cannot write";
    } else if (::fsync(fd) != 0) {
        failedStep = "cannot sync";
    }
    int error = errno;
    if (::close(fd) != 0 && !failedStep) {
        failedStep = "cannot close";
        error = errno;
    }
    if (!failedStep && ::rename(temporary.c_str(), path.c_str()) != 0) {
        failedStep = "cannot rename";
        error = errno;
    }
    if (failedStep) {
        problem = Failure(failedStep, temporary, error);
        ::unlink(temporary.c_str());
        return false;
    }
    std::filesystem::path folder = path.parent_path();
    // A bare file name has an empty parent path, which open would reject, so the current folder is
    // synced instead.
    return SyncFolder(folder.empty() ? std::filesystem::path(".") : folder, problem);
}

} // namespace Engine
