#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Services {

// Keys of outside services (the attribution service's API key, ...). They are secrets of whoever ships
// the game, so they never live in content or in the repository: each is read from an environment variable
// or, failing that, from the local file service_keys.json in the data directory
// ({"TenjinApiKey": "..."}). A key's value is never written to the log; problems name only the key and
// the file.
class ServiceKeys {
public:
    static constexpr std::string_view FileName = "service_keys.json";

    // Reads a variable of the environment; nullptr when it is not set.
    using Environment = std::function<const char*(const char* name)>;

    // The key named `name` from the variable `environmentVariable` (when set and not empty), else from
    // the file in `dataFolder`; none when neither has it. An unreadable file or an entry that is not a
    // string logs one warning and counts as not having it.
    static std::optional<std::string> Read(std::string_view name, std::string_view environmentVariable,
                                           const std::filesystem::path& dataFolder,
                                           const Environment& environment);
    // The same with the process environment and the resolved data directory.
    static std::optional<std::string> Read(std::string_view name, std::string_view environmentVariable);
};

} // namespace Services
