/*
 * Turns a map of text entries into JSON text and back. Parse runs each member through CheckEntry
 * and stops at the first fault, so a caller gets all the entries or none. Write makes no checks of
 * its own, so entries must have passed CheckEntry before they reach it. Problem texts name the key
 * through QuoteKey.
 */
#include "engine/platform/key_value_file_format.h"

#include "engine/platform/json_text.h"
#include "engine/platform/utf8.h"

#include <nlohmann/json.hpp>

namespace Engine {

std::optional<KeyValueFileFormat::Values> KeyValueFileFormat::Parse(std::string_view text,
                                                                    std::string& problem) {
    auto document = JsonText::Parse<nlohmann::json>(text, problem);
    if (!document) {
        return std::nullopt;
    }
    if (!document->is_object()) {
        problem = std::string("expected a JSON object of text values, found ") + document->type_name();
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, value] : document->items()) {
        if (!value.is_string()) {
            problem = "the value of " + QuoteKey(key) + " is " + value.type_name() + ", expected a string";
            return std::nullopt;
        }
        const auto& text = value.get_ref<const std::string&>();
        if (auto fault = CheckEntry(key, text)) {
            problem = *fault;
            return std::nullopt;
        }
        values.emplace(key, text);
    }
    return values;
}

std::string KeyValueFileFormat::Write(const Values& values) {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        document[key] = value;
    }
    return JsonText::Dump(document, 2) + "\n";
}

std::optional<std::string> KeyValueFileFormat::CheckEntry(std::string_view key, std::string_view value) {
    if (key.empty()) {
        return "the key is empty";
    }
    // Sizes are tested before encoding, so the UTF-8 check never walks more than MaxKeyBytes of a
    // key.
    if (key.size() > MaxKeyBytes) {
        return "the key " + QuoteKey(key) + " is " + std::to_string(key.size()) + " bytes long, more than " +
               std::to_string(MaxKeyBytes);
    }
    if (!IsValidUtf8(key)) {
        return "the key " + QuoteKey(key) + " is not valid UTF-8";
    }
    // A value of 65536 bytes passes and one of 65537 is refused. An empty value is accepted; only
    // the key must not be empty.
    if (value.size() > MaxValueBytes) {
        return "the value of " + QuoteKey(key) + " is " + std::to_string(value.size()) +
               " bytes long, more than " + std::to_string(MaxValueBytes);
    }
    if (!IsValidUtf8(value)) {
        return "the value of " + QuoteKey(key) + " is not valid UTF-8";
    }
    return std::nullopt;
}

std::string KeyValueFileFormat::QuoteKey(std::string_view key) {
    constexpr std::size_t shown = 64;
    // The cut counts bytes and can split a multi-byte character, so Dump may receive ill-formed
    // text even for a valid key. A 300-byte key shows its first 64 bytes, with the dots after the
    // closing quote.
    std::string quoted = JsonText::Dump(nlohmann::json(std::string(key.substr(0, shown))));
    if (key.size() > shown) {
        quoted += "...";
    }
    return quoted;
}

} // namespace Engine
