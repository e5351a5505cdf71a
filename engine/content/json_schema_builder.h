#pragma once

#include "engine/content/type_registry.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Engine {

class FieldVisitor;
class Scene;

// Which references the fields of a document may hold, as JsonFieldReader resolves them there.
enum class SchemaReferences : uint8_t {
    Document, // prefab and scene documents: node paths, prefab templates, asset paths
    Asset,    // asset files: prefab templates and asset paths (no document holds node paths)
    None,     // state behaviours inside graphs: no document, so asset paths only (node references null)
};

// Builds one JSON Schema document (draft 2020-12) from the designer-field declarations of registered
// types, so an editor can check a content file while it is typed. Every record, field object and owned
// object is defined once under "$defs" and referred to by "$ref", which also ends recursion through
// records that hold themselves. The rules follow the loader: fields are never required (an absent field
// keeps its default), unknown fields are refused, numbers keep their declared bounds.
//
//   JsonSchemaBuilder schema(registry, SchemaReferences::Asset);
//   nlohmann::json root = {{"type", "object"}, {"properties", {{"fields", schema.FieldsOf(*info)}}}};
//   nlohmann::json document = schema.Finish(std::move(root), "FogSettings asset");
class JsonSchemaBuilder {
public:
    // Fills a visitor with the fields of a new default object of the type.
    using Reflector = std::function<void(const TypeInfo& type, FieldVisitor& visitor)>;

    JsonSchemaBuilder(const TypeRegistry& registry, SchemaReferences references);
    ~JsonSchemaBuilder();
    JsonSchemaBuilder(const JsonSchemaBuilder&) = delete;
    JsonSchemaBuilder& operator=(const JsonSchemaBuilder&) = delete;

    // {"$ref": ...} to the schema of the "fields" object of a registered component or asset type.
    nlohmann::json FieldsOf(const TypeInfo& type);
    // The same for a new object of the type: its required references (RefFieldDeclaration::Required)
    // are keys it must have. Null when the type has none (then "fields" itself may be left out).
    nlohmann::json NewFieldsOf(const TypeInfo& type);
    // {"$ref": ...} to an owned polymorphic object {"type": "Name", "fields": {...}} or null, of any
    // registered type creatable as `base`; `reflect` visits a new object of one such type.
    nlohmann::json Polymorphic(const std::type_info& base, const Reflector& reflect);
    template <typename Base> nlohmann::json PolymorphicOf();

    // Adds a definition under "$defs" and returns the {"$ref": ...} to it.
    nlohmann::json Define(const std::string& name, nlohmann::json schema);
    // The definition key of a type: its registered name, else its C++ name made safe for a "$ref".
    std::string KeyOf(const std::type_info& type) const;

    // The finished document: "$schema", "title", the root's keywords and the definitions.
    nlohmann::json Finish(nlohmann::json root, std::string_view title);

    const TypeRegistry& Registry() const { return _registry; }
    SchemaReferences References() const { return _references; }

    // Plain value kinds, shared with the document formats built around the fields.
    static nlohmann::json NumberList(size_t count, bool integral);
    static nlohmann::json ContentPath(std::string_view description);
    // The registered types creatable as `base`, by name.
    std::vector<const TypeInfo*> TypesOf(const std::type_info& base) const;

private:
    friend class FieldSchemaWriter;
    // Defines the fields object under `key` once, visiting through `reflect`.
    nlohmann::json DefineFields(const std::string& key, const std::function<void(FieldVisitor&)>& reflect);

    const TypeRegistry& _registry;
    SchemaReferences _references;
    nlohmann::json _defs = nlohmann::json::object();
    std::set<std::string, std::less<>> _started;
    // The required reference fields of each fields definition, by its key.
    std::map<std::string, nlohmann::json, std::less<>> _required;
    // Components are visited on a node of their own (their Reflect may read it), in a scene where
    // nothing runs.
    std::unique_ptr<Scene> _scratch;
};

template <typename Base> nlohmann::json JsonSchemaBuilder::PolymorphicOf() {
    return Polymorphic(typeid(Base), [](const TypeInfo& type, FieldVisitor& visitor) {
        std::unique_ptr<Base> object(static_cast<Base*>(TypeRegistry::CreateAs(type, typeid(Base))));
        if (object) {
            object->Reflect(visitor);
        }
    });
}

} // namespace Engine
