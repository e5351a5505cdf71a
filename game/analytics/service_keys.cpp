/*
 * Looks a key up in the environment first and in the JSON settings file second. Each check that
 * fails ends the search with no value instead of throwing, and a warning is logged only when the
 * file is there but cannot be used. The short overload supplies the real environment and data
 * directory.
 */
#include "game/analytics/service_keys.h"

#include "engine/core/log.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/json_text.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

namespace Services {

namespace {

// A local settings file, not a document of any size: anything larger is not ours.
constexpr std::uintmax_t MaxFileBytes = 64 * 1024;

void Warn(const std::filesystem::path& file, std::string_view problem) {
    Engine::Log::Warning("service keys " + file.string() + ": " + std::string(problem));
}

} // namespace

std::optional<std::string> ServiceKeys::Read(std::string_view name, std::string_view environmentVariable,
                                             const std::filesystem::path& dataFolder,
                                             const Environment& environment) {
    // An empty function is allowed and skips straight to the file; calling it would throw.
    if (environment) {
        // A string_view need not end in a null character, so it is copied for the C-style lookup.
        const std::string variable(environmentVariable);
        if (const char* value = environment(variable.c_str()); value && *value) {
            return std::string(value);
        }
    }

    const std::filesystem::path file = dataFolder / FileName;
    std::error_code error;
    // Having no file is normal and stays silent. With the error code given, a failed check also
    // returns false instead of throwing.
    if (!std::filesystem::exists(file, error)) {
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // Checked before reading, so a huge file never reaches memory; exactly 65536 bytes still
    // passes.
    if (error || size > MaxFileBytes) {
        Warn(file, error ? "cannot be read" : "is too large");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened leaves the stream failed without end-of-file and is caught
    // here.
    if (!in && !in.eof()) {
        Warn(file, "cannot be read");
        return std::nullopt;
    }
    std::string problem;
    const auto document = Engine::JsonText::Parse<nlohmann::json>(text, problem);
    if (!document || !document->is_object()) {
        // The parser's message quotes the text it read, which may be a key: name only the fault's kind.
        Warn(file, document ? "is not a JSON object" : "is not JSON");
        return std::nullopt;
    }
    const auto entry = document->find(std::string(name));
    if (entry == document->end()) {
        return std::nullopt;
    }
    // The type is tested first because get_ref throws on a value that is not a string.
    if (!entry->is_string() || entry->get_ref<const std::string&>().empty()) {
        Warn(file, "\"" + std::string(name) + "\" is not a non-empty string");
        return std::nullopt;
    }
    return entry->get<std::string>();
}

std::optional<std::string> ServiceKeys::Read(std::string_view name, std::string_view environmentVariable) {
    return Read(name, environmentVariable, Engine::DataDirectory::Resolve(),
                [](const char* variable) { return std::getenv(variable); });
}

} // namespace Services
