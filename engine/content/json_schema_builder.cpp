/*
 * Builds JSON Schema documents for content by running Reflect on throwaway objects with a visitor
 * that records the shape of fields instead of reading values. JsonSchemaBuilder files the result
 * for a type once under "$defs" and hands out "$ref" links, while a FieldSchemaWriter collects one
 * fields object and calls back into the builder for nested records and owned types. Names in
 * _started guard against repeats and endless recursion. Finish moves the definitions into the
 * final document and must come last: _started is not cleared, so a later request would yield a
 * link without its definition.
 */
#include "engine/content/json_schema_builder.h"

#include "engine/content/field_visitor.h"
#include "engine/content/json_values.h"
#include "engine/content/type_name.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"

#include <cctype>
#include <cmath>
#include <limits>

namespace Engine {

using nlohmann::json;

namespace {

constexpr const char* kDraft = "https://json-schema.org/draft/2020-12/schema";

// What AssetDatabase::NormalizePath keeps inside the content folder: relative, no backslash, not "." or
// "..", not leading out with "../", not ending in "/". (A path that climbs out further down, "a/../../b",
// is still left to the loader.)
constexpr const char* kContentPathPattern = R"(^(?!/)(?!\.\.(/|$))(?!\.$)[^\\]*[^\\/]$)";
// Accepts six or eight hex digits with an optional "#": "#FF8800" and "FF8800CC" pass, while the
// short form "#F80" does not.
constexpr const char* kHexColorPattern = "^#?([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$";

// The key goes into the JSON pointer unescaped, so it must not contain "/" or "~".
json DefRef(const std::string& key) {
    return {{"$ref", "#/$defs/" + key}};
}

// Integral bounds are written as JSON integers, so 10.0 becomes 10; the cast drops any fraction.
json Bound(double value, bool integral) {
    if (integral) {
        return json(static_cast<int64_t>(value));
    }
    // The float the declaration holds, written as its shortest decimal, so a designer's 0.1 meets a
    // bound of 0.1f as it does in the loader.
    return JsonValues::Write(static_cast<float>(value));
}

// One schema covers both spellings of a colour: "items", "minItems" and "maxItems" constrain only
// arrays and "pattern" only strings, so neither form is held to the other's rules.
json Color(bool eightBit) {
    json channel =
        eightBit ? json{{"type", "integer"}, {"minimum", 0}, {"maximum", 255}} : json{{"type", "number"}};
    return {{"type", json::array({"array", "string"})},
            {"items", std::move(channel)},
            {"minItems", 4},
            {"maxItems", 4},
            {"pattern", kHexColorPattern},
            {"description", eightBit ? "\"RRGGBBAA\" or [r, g, b, a] with integers 0 to 255"
                                     : "[r, g, b, a] from 0 to 1, or \"RRGGBBAA\""}};
}

} // namespace

// Writes the schema of one fields object from a Reflect visit. Nested records and owned objects go to the
// builder's definitions (each with a writer of its own); list elements are the schema of one element of
// a list resized to one (the visited objects are made for the visit and thrown away).
class FieldSchemaWriter final : public FieldVisitor {
public:
    explicit FieldSchemaWriter(JsonSchemaBuilder& builder) : _builder(builder) {}

    // Unknown keys are refused through "additionalProperties", as the loader refuses them. The
    // required names are set aside and not put into the result, which leaves the schema usable for
    // overrides that write only some fields.
    json Fields(const std::function<void(FieldVisitor&)>& reflect) {
        _frames.push_back({});
        reflect(*this);
        json properties = std::move(_frames.back().properties);
        _required = std::move(_frames.back().required);
        _frames.pop_back();
        return {{"type", "object"}, {"properties", std::move(properties)}, {"additionalProperties", false}};
    }
    // The required references of the last Fields() visit.
    json TakeRequired() { return std::move(_required); }

    // Edits the property already emitted, so Reflect must visit the field first. A name without a
    // property is ignored, and so is a call made directly on a list element, which has no name in
    // the schema.
    void RequireField(std::string_view name, bool /*set*/) override {
        if (_frames.empty() || _frames.back().list) {
            return;
        }
        Frame& frame = _frames.back();
        auto it = frame.properties.find(std::string(name));
        if (it == frame.properties.end()) {
            return;
        }
        // Null is what "no reference" is written as; a required one takes a real reference only.
        json& types = (*it)["type"];
        // Takes "null" out of the allowed types: ["string", "null"] becomes the plain "string",
        // and ["string", "object", "null"] becomes ["string", "object"].
        if (types.is_array()) {
            json kept = json::array();
            for (const json& type : types) {
                if (type != "null") {
                    kept.push_back(type);
                }
            }
            types = kept.size() == 1 ? kept.front() : kept;
        }
        (*it)["description"] =
            (it->contains("description") ? (*it)["description"].get<std::string>() + "; " : std::string()) +
            "required";
        frame.required.push_back(std::string(name));
    }

    // Adds bounds to a property that is already there, so it too must follow the visit to the
    // field.
    void CheckRange(std::string_view name, double /*value*/, double min, double max, bool integral) override {
        if (_frames.empty() || _frames.back().list) {
            return;
        }
        json& properties = _frames.back().properties;
        auto it = properties.find(std::string(name));
        if (it == properties.end()) {
            return;
        }
        // An infinite limit means no bound on that side and has no JSON form. For an int with a
        // range from 0 to infinity, the minimum becomes 0 and the maximum stays at the int limit
        // written by VisitInt.
        if (std::isfinite(min)) {
            (*it)["minimum"] = Bound(min, integral);
        }
        if (std::isfinite(max)) {
            (*it)["maximum"] = Bound(max, integral);
        }
    }

protected:
    void VisitBool(std::string_view name, bool& /*value*/) override { Emit(name, {{"type", "boolean"}}); }
    // The limits of int are stated so that a number too large for the field is already refused by
    // the schema; a later CheckRange overwrites them with narrower ones.
    void VisitInt(std::string_view name, int& /*value*/) override {
        Emit(name, {{"type", "integer"},
                    {"minimum", std::numeric_limits<int>::min()},
                    {"maximum", std::numeric_limits<int>::max()}});
    }
    void VisitFloat(std::string_view name, float& /*value*/) override { Emit(name, {{"type", "number"}}); }
    void VisitString(std::string_view name, std::string& /*value*/) override {
        Emit(name, {{"type", "string"}});
    }
    void VisitVec2(std::string_view name, Vec2& /*value*/) override {
        Emit(name, JsonSchemaBuilder::NumberList(2, false));
    }
    void VisitVec3(std::string_view name, Vec3& /*value*/) override {
        Emit(name, JsonSchemaBuilder::NumberList(3, false));
    }
    void VisitVec2Int(std::string_view name, Vec2Int& /*value*/) override {
        Emit(name, JsonSchemaBuilder::NumberList(2, true));
    }
    void VisitVec3Int(std::string_view name, Vec3Int& /*value*/) override {
        Emit(name, JsonSchemaBuilder::NumberList(3, true));
    }
    // Rotations are written in content as three angles, not as four quaternion components, hence a
    // list of three.
    void VisitQuat(std::string_view name, Quat& /*value*/) override {
        json euler = JsonSchemaBuilder::NumberList(3, false);
        euler["description"] = "Euler angles in degrees [x, y, z]";
        Emit(name, std::move(euler));
    }
    void VisitColor(std::string_view name, ColorRGBA& /*value*/) override { Emit(name, Color(false)); }
    void VisitColor8(std::string_view name, ColorRGBA8& /*value*/) override { Emit(name, Color(true)); }

    void VisitEnum(std::string_view name, EnumField& field) override {
        json names = json::array();
        for (const EnumName& entry : field.Names()) {
            names.push_back(std::string(entry.name));
        }
        Emit(name, {{"enum", std::move(names)}});
    }

    // The list frame makes Emit store the element's schema as the item, whatever name it is given.
    // Lists can nest: for a list of float lists, the inner array schema becomes the item of the
    // outer one.
    void VisitList(std::string_view name, ListField& field) override {
        _frames.push_back({json::object(), true, json::object()});
        field.Resize(1);
        field.VisitElement(*this, 0);
        // Taken out and popped before Emit, so that the array schema lands in the enclosing frame
        // and not in the list's own.
        json item = std::move(_frames.back().item);
        _frames.pop_back();
        Emit(name, {{"type", "array"}, {"items", std::move(item)}});
    }

    void VisitRecord(std::string_view name, RecordField& field) override {
        Emit(name, _builder.DefineFields(_builder.KeyOf(field.Type()),
                                         [&field](FieldVisitor& visitor) { field.VisitFields(visitor); }));
    }

    // The builder calls the lambda for registered types whose fields are not yet defined. Each
    // call puts a fresh object of that type into the field first, because VisitFields describes
    // whatever the field holds.
    void VisitOwned(std::string_view name, OwnedField& field) override {
        Emit(name,
             _builder.Polymorphic(field.BaseType(), [&field](const TypeInfo& type, FieldVisitor& visitor) {
                 field.Adopt(TypeRegistry::CreateAs(type, field.BaseType()));
                 field.VisitFields(visitor);
             }));
    }

    // Asset references are strings in every mode. Node references depend on where the schema is
    // used: a plain path needs a document to look in, so without one only the prefab object or
    // null is offered.
    void VisitRef(std::string_view name, RefField& field) override {
        const std::string target = _builder.KeyOf(field.TargetType());
        const SchemaReferences references = _builder.References();
        if (field.Target() == RefTarget::Asset) {
            json path = JsonSchemaBuilder::ContentPath("path of a " + target + " file in the content folder");
            path["type"] = json::array({"string", "null"});
            Emit(name, std::move(path));
            return;
        }
        if (references == SchemaReferences::None) {
            Emit(name, {{"type", "null"}, {"description", "node references are not available here"}});
            return;
        }
        json types = references == SchemaReferences::Document ? json::array({"string", "object", "null"})
                                                              : json::array({"object", "null"});
        const std::string what = field.Target() == RefTarget::Node ? "a node" : "a node with a " + target;
        const std::string description =
            references == SchemaReferences::Document
                ? what + ": its path in this document, or {\"prefab\": file, \"node\": path inside it}"
                : what + " of a prefab: {\"prefab\": file, \"node\": path inside it}";
        // "properties", "required" and "additionalProperties" apply only to objects, so a string
        // path or null passes without a "prefab" key.
        Emit(name, {{"type", std::move(types)},
                    {"properties",
                     {{"prefab", JsonSchemaBuilder::ContentPath("path of a prefab file")},
                      {"node", {{"type", "string"}}}}},
                    {"required", json::array({"prefab"})},
                    {"additionalProperties", false},
                    {"description", description}});
    }

private:
    // An object frame fills properties and required; a list frame uses only item, the schema of
    // its single element.
    struct Frame {
        json properties = json::object();
        bool list = false;
        json item = json::object();
        json required = json::array();
    };

    // Stores a schema where the innermost frame wants it. Visiting a name again in an object frame
    // replaces the earlier schema, along with any bounds added to it.
    void Emit(std::string_view name, json schema) {
        if (_frames.empty()) {
            return;
        }
        Frame& frame = _frames.back();
        if (frame.list) {
            frame.item = std::move(schema);
        } else {
            frame.properties[std::string(name)] = std::move(schema);
        }
    }

    JsonSchemaBuilder& _builder;
    std::vector<Frame> _frames;
    json _required = json::array();
};

JsonSchemaBuilder::JsonSchemaBuilder(const TypeRegistry& registry, SchemaReferences references)
    : _registry(registry), _references(references) {}

// Defined here, where Scene is a complete type, as destroying the unique_ptr to the scratch scene
// requires.
JsonSchemaBuilder::~JsonSchemaBuilder() = default;

// Registered types keep their registered name. For others the C++ name is reduced to letters,
// digits, "_" and ".", which are fit for a "$ref": "Engine::List<int>" becomes "Engine.List_int_".
std::string JsonSchemaBuilder::KeyOf(const std::type_info& type) const {
    if (const TypeInfo* info = _registry.FindByType(type)) {
        return info->name;
    }
    const std::string name = DemangledName(type);
    std::string key;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            key += '.';
            ++i;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.') {
            key += c;
        } else {
            key += '_';
        }
    }
    return key;
}

// Files a ready-made schema, replacing one of the same name. Marking it as started makes a later
// DefineFields with that name return this definition instead of visiting fields.
json JsonSchemaBuilder::Define(const std::string& name, json schema) {
    _started.insert(name);
    _defs[name] = std::move(schema);
    return DefRef(name);
}

json JsonSchemaBuilder::DefineFields(const std::string& key,
                                     const std::function<void(FieldVisitor&)>& reflect) {
    if (_started.contains(key)) {
        return DefRef(key);
    }
    // Marked before the visit, not after it: a record that contains a list of its own type comes
    // back here with the same key and gets a link instead of recursing forever.
    _started.insert(key);
    // A writer for each definition keeps the required names of a nested record apart from those of
    // the record around it.
    FieldSchemaWriter writer(*this);
    _defs[key] = writer.Fields(reflect);
    if (json required = writer.TakeRequired(); !required.empty()) {
        _required[key] = std::move(required);
    }
    return DefRef(key);
}

// For an object written from scratch, where required fields must be present. The shared definition
// is combined with a "required" list through "allOf" and is not changed itself. A null result
// means the type requires nothing; its definition has been made all the same.
json JsonSchemaBuilder::NewFieldsOf(const TypeInfo& type) {
    json fields = FieldsOf(type);
    auto it = _required.find(type.name);
    if (it == _required.end()) {
        return nullptr;
    }
    return {{"allOf", json::array({std::move(fields), {{"required", it->second}}})}};
}

json JsonSchemaBuilder::FieldsOf(const TypeInfo& type) {
    // The lambda runs only while the type has no definition yet, so the scratch scene is created
    // on first need and then shared by later components.
    return DefineFields(type.name, [&](FieldVisitor& visitor) {
        if (type.IsComponent()) {
            if (!_scratch) {
                // A scene makes its clock the current one; this one never runs.
                Clock* current = Time::Current();
                _scratch = std::make_unique<Scene>();
                Time::SetCurrent(current);
            }
            // A component is added to a node before it can be visited, so a temporary one is
            // built. It is discarded only after Reflect has finished with the component.
            Node* node = _scratch->CreateNodeForBuild("schema", nullptr);
            type.addComponent(*node)->Reflect(visitor);
            _scratch->DiscardBuild(node);
        } else if (type.IsAsset()) {
            type.createAsset()->Reflect(visitor);
        }
    });
}

std::vector<const TypeInfo*> JsonSchemaBuilder::TypesOf(const std::type_info& base) const {
    std::vector<const TypeInfo*> types;
    for (const TypeInfo* info : _registry.Types()) {
        for (const auto& factory : info->factories) {
            if (*factory.first == base) {
                types.push_back(info);
                // A type is listed once even if several of its factories match. The base is
                // compared exactly, so a type appears only under bases it has a factory for.
                break;
            }
        }
    }
    return types;
}

json JsonSchemaBuilder::Polymorphic(const std::type_info& base, const Reflector& reflect) {
    // The "any." prefix keeps the choice between types apart from the fields of the base itself,
    // which may have a definition under the plain key.
    const std::string key = "any." + KeyOf(base);
    if (_started.contains(key)) {
        return DefRef(key);
    }
    _started.insert(key);
    const std::vector<const TypeInfo*> types = TypesOf(base);
    // With no candidates only null can be valid. The general form below would also need at least
    // one case, since JSON Schema does not allow an empty "allOf".
    if (types.empty()) {
        _defs[key] = {{"type", "null"}, {"description", "no " + KeyOf(base) + " type is registered"}};
        return DefRef(key);
    }
    json names = json::array();
    json cases = json::array();
    for (const TypeInfo* type : types) {
        names.push_back(type->name);
        json fields = DefineFields(type->name, [&](FieldVisitor& visitor) { reflect(*type, visitor); });
        // "required" inside "if" matters: "properties" holds for an object that lacks "type", so
        // without it such an object would meet every condition and be checked against the fields
        // of every type at once.
        cases.push_back(
            {{"if",
              {{"properties", {{"type", {{"const", type->name}}}}}, {"required", json::array({"type"})}}},
             {"then", {{"properties", {{"fields", std::move(fields)}}}}}});
    }
    // "type" and "fields" are listed here although the cases also mention them, because
    // "additionalProperties" sees only the "properties" beside it and not those inside "allOf".
    _defs[key] = {{"type", json::array({"object", "null"})},
                  {"properties", {{"type", {{"enum", std::move(names)}}}, {"fields", {{"type", "object"}}}}},
                  {"required", json::array({"type"})},
                  {"additionalProperties", false},
                  {"allOf", std::move(cases)},
                  {"description", "a " + KeyOf(base) + ": {\"type\": name, \"fields\": {...}}, or null"}};
    return DefRef(key);
}

// Equal lower and upper limits fix the length: a count of 3 accepts [1, 2, 3] but neither two nor
// four numbers.
json JsonSchemaBuilder::NumberList(size_t count, bool integral) {
    return {{"type", "array"},
            {"items", {{"type", integral ? "integer" : "number"}}},
            {"minItems", count},
            {"maxItems", count}};
}

json JsonSchemaBuilder::ContentPath(std::string_view description) {
    return {{"type", "string"}, {"pattern", kContentPathPattern}, {"description", std::string(description)}};
}

// Entries of root are laid over the header, so a "title" in root replaces the argument. "$defs" is
// written last and would replace one that root brought along.
json JsonSchemaBuilder::Finish(json root, std::string_view title) {
    json document = {{"$schema", kDraft}, {"title", std::string(title)}};
    for (auto it = root.begin(); it != root.end(); ++it) {
        document[it.key()] = std::move(it.value());
    }
    if (!_defs.empty()) {
        document["$defs"] = std::move(_defs);
        // A moved-from json value is null, so the member is made an empty object again.
        _defs = json::object();
    }
    return document;
}

} // namespace Engine
