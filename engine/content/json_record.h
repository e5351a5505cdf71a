#pragma once

#include "engine/content/field_visitor.h"
#include "engine/platform/json_text.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A plain record declares its fields once, in order, with the same Reflect as designer data:
//
//     struct Info {
//         bool SoundOn = true;
//         bool MusicOn = true;
//         template <typename V> void Reflect(V& v) {   // or void Reflect(Engine::FieldVisitor& v)
//             v.Field("SoundOn", SoundOn);
//             v.Field("MusicOn", MusicOn);
//         }
//     };
//
// Field types: bool, integers, float, double, std::string and nested records declared the same way
// (other designer field kinds are not saved: writing logs an error, reading gives no record). Extra
// arguments after the field (attributes a richer visitor may want) are accepted and ignored.
template <typename T>
concept JsonRecordType = ReflectedRecord<T>;

// JSON text of records and back, for saved data. Output lists the fields in declaration order, compact:
// {"SoundOn":true,"MusicOn":false}. Reading is strict about what is there and lenient about what is not:
// text that is not a JSON object, a field of the wrong type, or a number that does not fit its field gives
// no record; a missing field keeps the value the record starts with; unknown fields are ignored.
// Non-finite floats have no JSON form: they are written as null, and null read into a float keeps its
// default.
class JsonRecord {
public:
    template <JsonRecordType T> static std::string ToJson(const T& record) {
        return JsonText::Dump(ToJsonValue(record));
    }
    template <JsonRecordType T> static nlohmann::ordered_json ToJsonValue(const T& record) {
        // Reflect only reads the fields here; it is not const because the same declaration serves reading.
        return Write(const_cast<T*>(&record), &ReflectAs<T>);
    }

    template <JsonRecordType T> static std::optional<T> FromJson(std::string_view text) {
        std::string problem;
        return FromJson<T>(text, problem);
    }
    // The same, with `problem` naming the first fault (the JSON error, or the field and what is wrong
    // with it) so a caller can log where its saved text went wrong.
    template <JsonRecordType T>
    static std::optional<T> FromJson(std::string_view text, std::string& problem) {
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
    // Fills `record` from a parsed object; false with `problem` set on the first fault.
    template <JsonRecordType T>
    static bool FromJsonValue(const nlohmann::ordered_json& object, T& record, std::string& problem) {
        return Read(object, &record, &ReflectAs<T>, problem);
    }

private:
    using ReflectFunction = void (*)(void* record, FieldVisitor& visitor);
    template <typename T> static void ReflectAs(void* record, FieldVisitor& visitor) {
        static_cast<T*>(record)->Reflect(visitor);
    }
    static nlohmann::ordered_json Write(void* record, ReflectFunction reflect);
    static bool Read(const nlohmann::ordered_json& object, void* record, ReflectFunction reflect,
                     std::string& problem);
};

} // namespace Engine
