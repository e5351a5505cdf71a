/*
 * Picks the data folder by trying sources in a fixed order, and creates it as a separate step.
 * Environment lookups go through Variable, which turns an unset variable into an empty view, so
 * unset and empty both fall through to the next source. Resolve itself does not touch the disk.
 */
#include "engine/platform/data_directory.h"

#include "engine/core/log.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace Engine {

namespace {
std::string_view Variable(const DataDirectory::Environment& environment, const char* name) {
    // Calling an empty std::function would throw, so without a lookup every variable counts as
    // unset.
    const char* value = environment ? environment(name) : nullptr;
    return value ? std::string_view(value) : std::string_view();
}
} // namespace

std::filesystem::path DataDirectory::Resolve(std::string_view explicitSetting) {
    return Resolve(explicitSetting, [](const char* name) -> const char* { return std::getenv(name); });
}

std::filesystem::path DataDirectory::Resolve(std::string_view explicitSetting,
                                             const Environment& environment) {
    if (!explicitSetting.empty()) {
        return std::filesystem::path(explicitSetting);
    }
    if (auto value = Variable(environment, EnvironmentVariable.data()); !value.empty()) {
        return std::filesystem::path(value);
    }
    if (auto value = Variable(environment, "XDG_DATA_HOME"); !value.empty()) {
        std::filesystem::path xdg(value);
        // A relative value such as "data" is skipped, and HOME is tried next.
        if (xdg.is_absolute()) {
            return xdg / "lumberlane";
        }
    }
    if (auto value = Variable(environment, "HOME"); !value.empty()) {
        return std::filesystem::path(value) / ".local" / "share" / "lumberlane";
    }
    Log::Warning("data directory: neither LUMBERLANE_DATA_DIR, XDG_DATA_HOME nor HOME is set; using "
                 "./lumberlane-data");
    return std::filesystem::path("lumberlane-data");
}

bool DataDirectory::Create(const std::filesystem::path& folder) {
    std::error_code error;
    // The error_code overload reports failure without throwing; a folder that already exists is
    // not an error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error("data directory: cannot create " + folder.string() + ": " + error.message());
        return false;
    }
    return true;
}

} // namespace Engine
