#pragma once

#include "engine/platform/json_text.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine {

namespace JsonRecordDetail {
class Writer;
class Reader;
} // namespace JsonRecordDetail

// A plain record declares its fields once, in order, in a member template:
//
//     struct Info {
//         bool SoundOn = true;
//         bool MusicOn = true;
//         template <typename V> void Reflect(V& v) {
//             v.Field("SoundOn", SoundOn);
//             v.Field("MusicOn", MusicOn);
//         }
//     };
//
// Field types: bool, integers, float, double, std::string and nested records declared the same way.
// Extra arguments after the field (attributes a richer visitor may want) are accepted and ignored.
template <typename T>
concept JsonRecordType = requires(T& record, JsonRecordDetail::Writer& writer,
                                  JsonRecordDetail::Reader& reader) {
    record.Reflect(writer);
    record.Reflect(reader);
};

// JSON text of records and back, for saved data. Output lists the fields in declaration order, compact:
// {"SoundOn":true,"MusicOn":false}. Reading is strict about what is there and lenient about what is not:
// text that is not a JSON object, a field of the wrong type, or a number that does not fit its field gives
// no record; a missing field keeps the value the record starts with; unknown fields are ignored.
// Non-finite floats have no JSON form: they are written as null, and null read into a float keeps its
// default.
class JsonRecord {
public:
    template <JsonRecordType T> static std::string ToJson(const T& record);
    template <JsonRecordType T> static nlohmann::ordered_json ToJsonValue(const T& record);

    template <JsonRecordType T> static std::optional<T> FromJson(std::string_view text) {
        std::string problem;
        return FromJson<T>(text, problem);
    }
    // The same, with `problem` naming the first fault (the JSON error, or the field and what is wrong
    // with it) so a caller can log where its saved text went wrong.
    template <JsonRecordType T> static std::optional<T> FromJson(std::string_view text, std::string& problem);
    // Fills `record` from a parsed object; false with `problem` set on the first fault.
    template <JsonRecordType T>
    static bool FromJsonValue(const nlohmann::ordered_json& object, T& record, std::string& problem);
};

namespace JsonRecordDetail {

template <typename T>
concept Integer = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>;

class Writer {
public:
    explicit Writer(nlohmann::ordered_json& object) : _object(object) {}

    template <typename T, typename... Extra>
    void Field(std::string_view name, const T& value, const Extra&...) {
        _object[std::string(name)] = Encode(value);
    }

    template <typename T> static nlohmann::ordered_json Encode(const T& value) {
        if constexpr (std::same_as<T, bool> || Integer<T> || std::same_as<T, double> ||
                      std::same_as<T, std::string>) {
            return value;
        } else if constexpr (std::same_as<T, float>) {
            return JsonText::FloatNumber(value);
        } else if constexpr (JsonRecordType<T>) {
            nlohmann::ordered_json nested = nlohmann::ordered_json::object();
            Writer writer(nested);
            // Reflect only reads the fields through a Writer; it is not const because the same
            // declaration serves reading.
            const_cast<T&>(value).Reflect(writer);
            return nested;
        } else {
            static_assert(sizeof(T) == 0, "JsonRecord fields are bool, integers, float, double, std::string "
                                          "or records with Reflect");
        }
    }

private:
    nlohmann::ordered_json& _object;
};

class Reader {
public:
    Reader(const nlohmann::ordered_json& object, std::string path)
        : _object(object), _path(std::move(path)) {}

    template <typename T, typename... Extra> void Field(std::string_view name, T& value, const Extra&...) {
        if (!_problem.empty()) {
            return;
        }
        auto it = _object.find(std::string(name));
        if (it == _object.end()) {
            return;
        }
        Decode(*it, value, _path + std::string(name));
    }

    const std::string& Problem() const { return _problem; }

private:
    template <typename T>
    void Decode(const nlohmann::ordered_json& json, T& value, const std::string& where) {
        if constexpr (std::same_as<T, bool>) {
            if (!json.is_boolean()) {
                return Fail(where, "a bool", json);
            }
            value = json.get<bool>();
        } else if constexpr (Integer<T>) {
            if (!json.is_number_integer()) {
                return Fail(where, "an integer", json);
            }
            bool fits = json.is_number_unsigned() ? std::in_range<T>(json.get<uint64_t>())
                                                  : std::in_range<T>(json.get<int64_t>());
            if (!fits) {
                _problem = "field \"" + where + "\": " + json.dump() + " does not fit the field's range";
                return;
            }
            value = json.is_number_unsigned() ? static_cast<T>(json.get<uint64_t>())
                                              : static_cast<T>(json.get<int64_t>());
        } else if constexpr (std::floating_point<T>) {
            if (json.is_null()) {
                return; // how a non-finite value is written: keep the default
            }
            if (!json.is_number()) {
                return Fail(where, "a number", json);
            }
            double number = json.get<double>();
            if (!std::isfinite(number) ||
                std::fabs(number) > static_cast<double>(std::numeric_limits<T>::max())) {
                _problem = "field \"" + where + "\": " + json.dump() + " does not fit the field's range";
                return;
            }
            value = static_cast<T>(number);
        } else if constexpr (std::same_as<T, std::string>) {
            if (!json.is_string()) {
                return Fail(where, "a string", json);
            }
            value = json.get<std::string>();
        } else if constexpr (JsonRecordType<T>) {
            if (!json.is_object()) {
                return Fail(where, "an object", json);
            }
            Reader nested(json, where + ".");
            value.Reflect(nested);
            _problem = nested.Problem();
        } else {
            static_assert(sizeof(T) == 0, "JsonRecord fields are bool, integers, float, double, std::string "
                                          "or records with Reflect");
        }
    }

    void Fail(const std::string& where, std::string_view expected, const nlohmann::ordered_json& found) {
        _problem =
            "field \"" + where + "\": expected " + std::string(expected) + ", found " + found.type_name();
    }

    const nlohmann::ordered_json& _object;
    std::string _path;
    std::string _problem;
};

} // namespace JsonRecordDetail

template <JsonRecordType T> nlohmann::ordered_json JsonRecord::ToJsonValue(const T& record) {
    return JsonRecordDetail::Writer::Encode(record);
}

template <JsonRecordType T> std::string JsonRecord::ToJson(const T& record) {
    return JsonText::Dump(ToJsonValue(record));
}

template <JsonRecordType T>
bool JsonRecord::FromJsonValue(const nlohmann::ordered_json& object, T& record, std::string& problem) {
    if (!object.is_object()) {
        problem = std::string("expected a JSON object, found ") + object.type_name();
        return false;
    }
    JsonRecordDetail::Reader reader(object, "");
    record.Reflect(reader);
    problem = reader.Problem();
    return problem.empty();
}

template <JsonRecordType T>
std::optional<T> JsonRecord::FromJson(std::string_view text, std::string& problem) {
    auto document = JsonText::Parse<nlohmann::ordered_json>(text, problem);
    if (!document) {
        return std::nullopt;
    }
    T record{};
    if (!FromJsonValue(*document, record, problem)) {
        return std::nullopt;
    }
    return record;
}

} // namespace Engine
