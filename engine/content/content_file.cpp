/*
 * Judges a content path or size before it is read and answers with a phrase for the report, where
 * an empty string means no objection. Neither function opens the file; the phrases have no
 * subject, so the caller puts the path in front.
 */
#include "engine/content/content_file.h"

#include <cstdio>
#include <system_error>

namespace Engine {

namespace fs = std::filesystem;

namespace {

bool IsInside(const fs::path& real, const fs::path& realRoot) {
    // Compares whole path components: from root /a/content, /a/content2/x gives "../../content2/x"
    // style steps up and is outside, while the root itself gives "." and counts as inside.
    const fs::path relative = real.lexically_relative(realRoot);
    return !relative.empty() && *relative.begin() != "..";
}

} // namespace

std::string ContentFile::LinkProblem(const fs::path& root, const fs::path& path) {
    std::error_code error;
    const fs::path real = fs::canonical(path, error);
    if (error) {
        if (error == std::errc::too_many_symbolic_link_levels) {
            return "is a symbolic link that loops";
        }
        if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) {
            // A plain missing file is the caller's "no such file"; a link to nothing is reported as such.
            std::error_code linkError;
            return fs::is_symlink(fs::symlink_status(path, linkError))
                       ? "is a symbolic link that leads nowhere"
                       : "";
        }
        return error.message();
    }
    // The root is resolved too, or a root that is itself reached through a link would make its own
    // files look outside.
    const fs::path realRoot = fs::canonical(root, error);
    if (error || !IsInside(real, realRoot)) {
        return "leads out of the content folder through a symbolic link";
    }
    return "";
}

std::string ContentFile::SizeProblem(std::uintmax_t bytes) {
    if (bytes <= MaxBytes) {
        return "";
    }
    char text[96];
    std::snprintf(text, sizeof text, "is %.1f MB, more than the %ju MB a content file may be",
                  static_cast<double>(bytes) / (1u << 20), MaxBytes >> 20);
    return text;
}

} // namespace Engine
