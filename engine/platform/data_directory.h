#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace Engine {

// Where the program keeps its saved data (key-value stores, the analytics log). Resolution, first match:
// an explicit setting (the app's --data-dir), the environment variable LUMBERLANE_DATA_DIR,
// $XDG_DATA_HOME/lumberlane (only when absolute, as the XDG rules ask), $HOME/.local/share/lumberlane,
// and as a last resort ./lumberlane-data with a warning. Resolving creates nothing: writers create the
// folder on their first write.
class DataDirectory {
public:
    static constexpr std::string_view EnvironmentVariable = "LUMBERLANE_DATA_DIR";

    // Reads a variable of the environment; nullptr when it is not set.
    using Environment = std::function<const char*(const char* name)>;

    static std::filesystem::path Resolve(std::string_view explicitSetting = {});
    // The same with the environment supplied, so the order of the rules can be checked.
    static std::filesystem::path Resolve(std::string_view explicitSetting, const Environment& environment);

    // Creates the folder and its missing parents. On failure logs one error naming the folder and
    // returns false.
    static bool Create(const std::filesystem::path& folder);
};

} // namespace Engine
