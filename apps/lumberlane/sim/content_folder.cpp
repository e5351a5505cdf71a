/*
 * Decides which content folder the program uses: the command-line option first, then the
 * environment variable, then the default places. A value given by the user is final: if it is not
 * a folder the search fails with a message instead of falling back, so a typing mistake cannot
 * quietly select other content.
 */
#include "apps/lumberlane/sim/content_folder.h"

#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

namespace Lumberlane {

namespace {

bool IsFolder(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

} // namespace

std::optional<std::filesystem::path> ContentFolder::Find(std::string_view option, std::string& error) {
    // Hands the real environment and program path to the overload below, which takes both as
    // arguments and so can be run with made-up ones.
    return Find(
        option, [](const char* name) { return std::getenv(name); }, Executable(), error);
}

std::optional<std::filesystem::path> ContentFolder::Find(std::string_view option,
                                                         const Environment& environment,
                                                         const std::filesystem::path& executable,
                                                         std::string& error) {
    if (!option.empty()) {
        if (IsFolder(option)) {
            return std::filesystem::path(option);
        }
        error = "no content folder '" + std::string(option) + "' (from --content)";
        return std::nullopt;
    }
    const std::string variable(EnvironmentVariable);
    // A variable set to an empty text counts as not set.
    if (const char* value = environment(variable.c_str()); value != nullptr && *value != '\0') {
        if (IsFolder(value)) {
            return std::filesystem::path(value);
        }
        error = "no content folder '" + std::string(value) + "' (from " + variable + ")";
        return std::nullopt;
    }
    std::vector<std::pair<std::filesystem::path, std::string>> defaults;
    if (!executable.empty()) {
        // Goes up two levels from the program file: /opt/game/bin/lumberlane leads to
        // /opt/game/share/lumberlane/content.
        defaults.emplace_back(executable.parent_path().parent_path() / "share" / "lumberlane" / "content",
                              "beside the program");
    }
    defaults.emplace_back("content", "in the working folder");
    std::string looked;
    for (const auto& [folder, where] : defaults) {
        if (IsFolder(folder)) {
            return folder;
        }
        // Collects the places tried for the message below; the path is tidied for display only.
        looked +=
            (looked.empty() ? "" : ", ") + ("'" + folder.lexically_normal().string() + "' (" + where + ")");
    }
    error =
        "no content folder found: --content and " + variable + " are not set, and there is none at " + looked;
    return std::nullopt;
}

std::filesystem::path ContentFolder::Executable() {
    std::error_code failed;
    // This link is a Linux feature. Where it cannot be read the result is empty, and the search
    // skips the place beside the program.
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::filesystem::path() : path;
}

} // namespace Lumberlane
