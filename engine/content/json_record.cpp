/*
 * Converts plain records to ordered JSON objects and back by running a record's own reflect
 * function against a writing or a reading visitor. The reader looks up each visited field by name,
 * so the order of keys in the input does not matter. A nested record gets a fresh visitor of the
 * same kind with a longer path, so messages can name a field such as "audio.volume". Both visitors
 * keep the first problem they meet: the writer carries on and Write logs it, while the reader
 * assigns nothing more and Read returns false.
 */
#include "engine/content/json_record.h"

#include "engine/core/log.h"

#include <cmath>
#include <limits>

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kSavedKinds = "saved records hold bool, integers, float, double, std::string "
                                         "and records";

// The path is empty or already ends in a dot: "audio." and "volume" give field "audio.volume".
std::string FieldLabel(const std::string& path, std::string_view name) {
    return "field \"" + path + std::string(name) + "\"";
}

// The field kinds designer data has and saved records do not: each one is a problem for the visitor.
class RecordVisitor : public FieldVisitor {
protected:
    // Receives the name alone, so a field of an unsaved kind keeps the value it had in the record.
    virtual void Unsaved(std::string_view name) = 0;

    void VisitVec2(std::string_view name, Vec2&) override { Unsaved(name); }
    void VisitVec3(std::string_view name, Vec3&) override { Unsaved(name); }
    void VisitVec2Int(std::string_view name, Vec2Int&) override { Unsaved(name); }
    void VisitVec3Int(std::string_view name, Vec3Int&) override { Unsaved(name); }
    void VisitQuat(std::string_view name, Quat&) override { Unsaved(name); }
    void VisitColor(std::string_view name, ColorRGBA&) override { Unsaved(name); }
    void VisitColor8(std::string_view name, ColorRGBA8&) override { Unsaved(name); }
    void VisitEnum(std::string_view name, EnumField&) override { Unsaved(name); }
    void VisitList(std::string_view name, ListField&) override { Unsaved(name); }
    void VisitRef(std::string_view name, RefField&) override { Unsaved(name); }
    void VisitOwned(std::string_view name, OwnedField&) override { Unsaved(name); }
    void VisitDependency(std::string_view name, DependencyField&) override { Unsaved(name); }
};

// Writes the fields a record visits into a JSON object, in visiting order.
class RecordWriter final : public RecordVisitor {
public:
    RecordWriter(Json& object, std::string path) : _object(object), _path(std::move(path)) {}
    const std::string& Problem() const { return _problem; }

protected:
    void VisitBool(std::string_view name, bool& value) override { Put(name, value); }
    void VisitInt(std::string_view name, int& value) override { Put(name, value); }
    // Stored directly, the float would widen to double and 0.1f would print as
    // 0.10000000149011612.
    void VisitFloat(std::string_view name, float& value) override { Put(name, JsonText::FloatNumber(value)); }
    void VisitDouble(std::string_view name, double& value) override { Put(name, value); }
    void VisitInteger(std::string_view name, IntegerField& field) override {
        // The signed and unsigned getters stay apart so that a uint64_t above the int64_t maximum
        // is not turned negative.
        Put(name, field.IsSigned() ? Json(field.GetSigned()) : Json(field.GetUnsigned()));
    }
    void VisitString(std::string_view name, std::string& value) override { Put(name, value); }
    void VisitRecord(std::string_view name, RecordField& field) override {
        Json nested = Json::object();
        RecordWriter writer(nested, _path + std::string(name) + ".");
        field.VisitFields(writer);
        // An empty nested problem changes nothing here, and an earlier problem of this writer wins
        // over the nested one.
        Keep(writer.Problem());
        Put(name, std::move(nested));
    }

private:
    // A new key is appended to the ordered object, which gives the visiting order; a name visited
    // twice overwrites the value at its first position.
    void Put(std::string_view name, Json value) { _object[std::string(name)] = std::move(value); }
    void Unsaved(std::string_view name) override {
        Keep(FieldLabel(_path, name) + " is not written: " + std::string(kSavedKinds));
    }
    void Keep(const std::string& problem) {
        if (_problem.empty()) {
            _problem = problem;
        }
    }

    Json& _object;
    std::string _path;
    std::string _problem;
};

// Reads the fields a record visits from a JSON object; the first fault stops the reading and is kept.
class RecordReader final : public RecordVisitor {
public:
    RecordReader(const Json& object, std::string path) : _object(object), _path(std::move(path)) {}
    const std::string& Problem() const { return _problem; }

protected:
    void VisitBool(std::string_view name, bool& value) override {
        if (const Json* json = Find(name)) {
            if (!json->is_boolean()) {
                return Expected(name, "a bool", *json);
            }
            value = json->get<bool>();
        }
    }
    // Wraps the int so that it shares the type check, range check and messages of the other
    // integer widths.
    void VisitInt(std::string_view name, int& value) override {
        FieldAccess::IntegerOf<int> field(value);
        VisitInteger(name, field);
    }
    void VisitInteger(std::string_view name, IntegerField& field) override {
        if (const Json* json = Find(name)) {
            // True for signed and unsigned integers but not for floating-point numbers, so 3.0 is
            // refused for an integer field.
            if (!json->is_number_integer()) {
                return Expected(name, "an integer", *json);
            }
            // The parser stores non-negative integers as unsigned and negative ones as signed.
            // Fetching each in its own form keeps 18446744073709551615 from arriving as -1 in the
            // range check.
            const bool fits = json->is_number_unsigned() ? field.SetUnsigned(json->get<uint64_t>())
                                                         : field.SetSigned(json->get<int64_t>());
            if (!fits) {
                DoesNotFit(name, *json);
            }
        }
    }
    void VisitFloat(std::string_view name, float& value) override { ReadFloating(name, value); }
    void VisitDouble(std::string_view name, double& value) override { ReadFloating(name, value); }
    void VisitString(std::string_view name, std::string& value) override {
        if (const Json* json = Find(name)) {
            if (!json->is_string()) {
                return Expected(name, "a string", *json);
            }
            value = json->get<std::string>();
        }
    }
    void VisitRecord(std::string_view name, RecordField& field) override {
        if (const Json* json = Find(name)) {
            if (!json->is_object()) {
                return Expected(name, "an object", *json);
            }
            RecordReader reader(*json, _path + std::string(name) + ".");
            field.VisitFields(reader);
            // Find returned a value, so _problem was empty and this assignment cannot hide an
            // earlier fault.
            _problem = reader.Problem();
        }
    }

private:
    // The field's JSON; null when it is absent (the default stays) or an earlier field failed.
    const Json* Find(std::string_view name) const {
        if (!_problem.empty()) {
            return nullptr;
        }
        auto it = _object.find(std::string(name));
        return it == _object.end() ? nullptr : &*it;
    }
    template <typename T> void ReadFloating(std::string_view name, T& value) {
        const Json* json = Find(name);
        if (!json || json->is_null()) {
            return; // null is how a non-finite value is written: keep the default
        }
        if (!json->is_number()) {
            return Expected(name, "a number", *json);
        }
        const double number = json->get<double>();
        // The range is checked before the cast, because narrowing a double beyond the float range
        // is undefined. For a float field, 1e39 is finite as a double but fails here; for a double
        // field only the finite test can fail.
        if (!std::isfinite(number) ||
            std::fabs(number) > static_cast<double>(std::numeric_limits<T>::max())) {
            return DoesNotFit(name, *json);
        }
        value = static_cast<T>(number);
    }
    // The type name is "number" for integers and fractions alike, so 2.5 in an integer field reads
    // "expected an integer, found number".
    void Expected(std::string_view name, std::string_view expected, const Json& found) {
        _problem =
            FieldLabel(_path, name) + ": expected " + std::string(expected) + ", found " + found.type_name();
    }
    void DoesNotFit(std::string_view name, const Json& found) {
        _problem = FieldLabel(_path, name) + ": " + found.dump() + " does not fit the field's range";
    }
    // Does not look at the JSON first: a record type that declares such a field fails to read even
    // when the key is absent.
    void Unsaved(std::string_view name) override {
        if (_problem.empty()) {
            _problem = FieldLabel(_path, name) + " cannot be read: " + std::string(kSavedKinds);
        }
    }

    const Json& _object;
    std::string _path;
    std::string _problem;
};

} // namespace

nlohmann::ordered_json JsonRecord::Write(void* record, ReflectFunction reflect) {
    Json object = Json::object();
    RecordWriter writer(object, "");
    reflect(record, writer);
    // A problem does not empty the result: the fields that could be written are still returned,
    // and the unsaved ones are missing from it.
    if (!writer.Problem().empty()) {
        Log::Error("saved record: " + writer.Problem());
    }
    return object;
}

bool JsonRecord::Read(const nlohmann::ordered_json& object, void* record, ReflectFunction reflect,
                      std::string& problem) {
    // Lookups in an array or a number would find nothing, and the record would pass as one with
    // all its fields missing.
    if (!object.is_object()) {
        problem = std::string("expected a JSON object, found ") + object.type_name();
        return false;
    }
    RecordReader reader(object, "");
    // Fields are assigned in place as they are visited, so after a failure the record keeps those
    // read before the fault.
    reflect(record, reader);
    problem = reader.Problem();
    return problem.empty();
}

} // namespace Engine
