#include "engine/content/content_schemas.h"

#include "engine/content/json_schema_builder.h"
#include "engine/content/schema_key.h"
#include "engine/content/type_registry.h"
#include "engine/core/world_limits.h"
#include "engine/scene/layers.h"

#include <limits>

namespace Engine {

using nlohmann::json;

namespace {

// The root objects that list this property refuse unknown keys, so without it a file that names
// its schema would be rejected for doing so.
json SchemaKeyProperty() {
    return {{"type", "string"}, {"description", "the schema an editor checks this file against"}};
}

json AssetSchema(const TypeInfo& type, const TypeRegistry& registry) {
    JsonSchemaBuilder schema(registry, SchemaReferences::Asset);
    json fields = schema.NewFieldsOf(type);
    const bool fieldsRequired = !fields.is_null();
    json root = {{"type", "object"},
                 {"properties",
                  {{std::string(kSchemaKey), SchemaKeyProperty()},
                   {"type", {{"const", type.name}}},
                   {"fields", fieldsRequired ? std::move(fields) : schema.FieldsOf(type)}}},
                 {"required", fieldsRequired ? json::array({"type", "fields"}) : json::array({"type"})},
                 {"additionalProperties", false}};
    return schema.Finish(std::move(root), type.name + " asset");
}

// {"type": one of the component types, "enabled": ..., "fields": that type's fields}, beside the other
// keys of the entry in `properties` (an override's "node" and "index").
// A new component (not an override) must also give the references its type requires.
json ComponentEntry(JsonSchemaBuilder& schema, json properties, bool newComponent) {
    json names = json::array();
    json cases = json::array();
    for (const TypeInfo* type : schema.Registry().Types()) {
        if (!type->IsComponent()) {
            continue;
        }
        names.push_back(type->name);
        json then = {{"properties", {{"fields", schema.FieldsOf(*type)}}}};
        if (json required = newComponent ? schema.NewFieldsOf(*type) : json(nullptr); !required.is_null()) {
            then = {{"properties", {{"fields", std::move(required)}}}, {"required", json::array({"fields"})}};
        }
        cases.push_back(
            {{"if",
              {{"properties", {{"type", {{"const", type->name}}}}}, {"required", json::array({"type"})}}},
             {"then", std::move(then)}});
    }
    properties["type"] = {{"enum", std::move(names)}};
    properties["enabled"] = {{"type", "boolean"}};
    properties["fields"] = {{"type", "object"}};
    return {{"type", "object"},
            {"properties", std::move(properties)},
            {"required", json::array({"type"})},
            {"additionalProperties", false},
            {"allOf", std::move(cases)}};
}

// [x, y, z] within the world the engine supports.
json Bounded(float limit) {
    json list = JsonSchemaBuilder::NumberList(3, false);
    list["items"]["minimum"] = -limit;
    list["items"]["maximum"] = limit;
    return list;
}

// The node format of NodeDocumentBuilder.
void DefineNodes(JsonSchemaBuilder& schema) {
    const json component = schema.Define("component", ComponentEntry(schema, json::object(), true));
    const json override = schema.Define(
        "override",
        ComponentEntry(
            schema,
            {{"node", {{"type", "string"}, {"description", "path inside the instance; empty: its root"}}},
             {"index", {{"type", "integer"}, {"minimum", 0}, {"maximum", std::numeric_limits<int>::max()}}}},
            false));
    json euler = JsonSchemaBuilder::NumberList(3, false);
    euler["description"] = "Euler angles in degrees [x, y, z]";
    json node = {{"type", "object"},
                 {"properties",
                  {{"name", {{"type", "string"}, {"minLength", 1}, {"pattern", "^[^/]*$"}}},
                   {"tag", {{"type", "string"}}},
                   {"layer",
                    {{"type", json::array({"string", "integer"})},
                     {"minimum", 0},
                     {"maximum", Layers::Count - 1},
                     {"description", "a layer name from settings/layers.json, or its number"}}},
                   {"active", {{"type", "boolean"}}},
                   {"position", Bounded(WorldLimits::MaxCoordinate)},
                   {"rotation", std::move(euler)},
                   {"scale", Bounded(WorldLimits::MaxScale)},
                   {"components", {{"type", "array"}, {"items", component}}},
                   {"children", {{"type", "array"}, {"items", {{"$ref", "#/$defs/node"}}}}},
                   {"prefab", JsonSchemaBuilder::ContentPath("the prefab this node is an instance of")},
                   {"overrides", {{"type", "array"}, {"items", override}}}}},
                 {"additionalProperties", false},
                 {"anyOf", json::array({{{"required", json::array({"name"})}},
                                        {{"required", json::array({"prefab"})}}})},
                 {"dependentRequired", {{"overrides", json::array({"prefab"})}}}};
    schema.Define("node", std::move(node));
}

json NodeDocumentSchema(const TypeRegistry& registry, bool prefab) {
    JsonSchemaBuilder schema(registry, SchemaReferences::Document);
    DefineNodes(schema);
    json nodes = {{"type", "array"}, {"items", {{"$ref", "#/$defs/node"}}}};
    if (prefab) {
        // Both limits together mean exactly one root; a scene sets neither, so its list may even
        // be empty.
        nodes["minItems"] = 1;
        nodes["maxItems"] = 1;
    }
    json root = {
        {"type", "object"},
        {"properties", {{std::string(kSchemaKey), SchemaKeyProperty()}, {"nodes", std::move(nodes)}}},
        {"required", json::array({"nodes"})},
        {"additionalProperties", false}};
    return schema.Finish(std::move(root),
                         prefab ? "prefab (one root node)" : "scene (any number of root nodes)");
}

} // namespace

std::map<std::string, json> ContentSchemas(const TypeRegistry& registry) {
    std::map<std::string, json> schemas;
    for (const TypeInfo* type : registry.Types()) {
        if (!type->IsAsset()) {
            continue;
        }
        // The entry is created first and filled through the reference, which documentSchema also
        // writes into. A type's own schema comes before the readDocument fallback, and types with
        // neither get the field-by-field schema.
        json& schema = schemas[type->name + ".schema.json"];
        if (type->documentSchema) {
            type->documentSchema(registry, schema);
        } else if (type->readDocument) {
            // A format of its own that describes nothing: any object naming the type.
            schema = JsonSchemaBuilder(registry, SchemaReferences::None)
                         .Finish({{"type", "object"},
                                  {"properties", {{"type", {{"const", type->name}}}}},
                                  {"required", json::array({"type"})}},
                                 type->name + " asset");
        } else {
            schema = AssetSchema(*type, registry);
        }
    }
    schemas["prefab.schema.json"] = NodeDocumentSchema(registry, true);
    schemas["scene.schema.json"] = NodeDocumentSchema(registry, false);
    return schemas;
}

} // namespace Engine
