#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// JSON text in and out for saved data and logs. Parsing never throws to the caller; dumping replaces
// ill-formed UTF-8 instead of throwing.
class JsonText {
public:
    // The parsed document, or none with `problem` set to the parser's description (line, column, what).
    template <typename Json> static std::optional<Json> Parse(std::string_view text, std::string& problem) {
        try {
            return Json::parse(text.begin(), text.end());
        } catch (const typename Json::exception& error) {
            problem = WithoutExceptionPrefix(error.what());
            return std::nullopt;
        }
    }

    template <typename Json> static std::string Dump(const Json& document, int indent = -1) {
        return document.dump(indent, ' ', false, Json::error_handler_t::replace);
    }

    // A float as the JSON number with the fewest digits that reads back as the same float (0.1f is written
    // 0.1, not 0.10000000149011612). Non-finite values have no JSON form and come back as null.
    static nlohmann::ordered_json FloatNumber(float value);

private:
    // nlohmann's messages start with "[json.exception.parse_error.101] "; the rest is what a reader needs.
    static std::string WithoutExceptionPrefix(std::string_view message);
};

} // namespace Engine
