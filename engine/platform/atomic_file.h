#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Replaces a file's whole content so that a crash, kill or power loss at any moment leaves either the old
// content or the new one on disk, never a mix: the bytes go to a temporary file in the same folder, are
// forced to the device, the temporary file is renamed over the target (atomic on POSIX file systems), and
// the folder itself is forced to the device so the rename survives too.
class AtomicFile {
public:
    // The temporary file used while replacing `path`. A kill can leave it behind; the next replace
    // truncates and reuses it.
    static std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

    // Returns true once the new content is durable. On failure returns false with `problem` set (what
    // failed and why), and the old file is untouched.
    static bool Replace(const std::filesystem::path& path, std::string_view content, std::string& problem);
};

} // namespace Engine
