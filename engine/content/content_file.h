#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Engine {

// Where a path under the content folder really leads, before anything is read from it. Symbolic links are
// followed, but a content path may not leave the content folder through one, and a link that leads
// nowhere is a problem of its own rather than a missing file.
class ContentFile {
public:
    // Content files are small; anything bigger than this is refused before it is read.
    static constexpr std::uintmax_t MaxBytes = 16u << 20;

    // Empty when `path` (under `root`, links and all) resolves to a place inside the root, or does not
    // exist and is no link. Otherwise one of: "is a symbolic link that leads nowhere", "is a symbolic link
    // that loops", "leads out of the content folder through a symbolic link", or the system's message.
    static std::string LinkProblem(const std::filesystem::path& root, const std::filesystem::path& path);

    // Empty when a file of `bytes` may be read; otherwise "is 50.0 MB, more than the 16 MB a content file
    // may be".
    static std::string SizeProblem(std::uintmax_t bytes);
};

} // namespace Engine
