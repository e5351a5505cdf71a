#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The on-disk form of a key-value store: one JSON object whose members are the keys and whose values are
// JSON strings, keys sorted, e.g. {"LevelKey": "3", "Info": "{\"SoundOn\":true}"}. The same bounds hold
// for what is written and for what is read back, so a file only ever holds entries a store accepts.
class KeyValueFileFormat {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    static constexpr std::size_t MaxKeyBytes = 256;
    static constexpr std::size_t MaxValueBytes = 64 * 1024;

    // The entries of a file's text, or none with `problem` describing the first fault found.
    static std::optional<Values> Parse(std::string_view text, std::string& problem);
    static std::string Write(const Values& values);

    // Why an entry cannot be stored (empty or oversized key, oversized value, ill-formed UTF-8), or none.
    static std::optional<std::string> CheckEntry(std::string_view key, std::string_view value);

    // A key quoted and escaped for a log line, shortened when long, safe for any bytes.
    static std::string QuoteKey(std::string_view key);
};

} // namespace Engine
