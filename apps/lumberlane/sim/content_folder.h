#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Lumberlane {

// Where the program's content is, first match: the --content option, the environment variable
// LUMBERLANE_CONTENT_DIR, the content installed beside the program (<prefix>/share/lumberlane/content for
// <prefix>/bin/lumberlane), then ./content. A folder named by the option or the variable is used or
// refused, never passed over; the two defaults are tried in turn.
class ContentFolder {
public:
    static constexpr std::string_view EnvironmentVariable = "LUMBERLANE_CONTENT_DIR";

    // Reads a variable of the environment; nullptr when it is not set.
    using Environment = std::function<const char*(const char* name)>;

    // The folder, or none with `error` naming every place looked at.
    static std::optional<std::filesystem::path> Find(std::string_view option, std::string& error);
    // The same with the environment and the program's own path supplied.
    static std::optional<std::filesystem::path> Find(std::string_view option, const Environment& environment,
                                                     const std::filesystem::path& executable,
                                                     std::string& error);

    // The running program's file (/proc/self/exe), or empty when it cannot be read.
    static std::filesystem::path Executable();
};

} // namespace Lumberlane
