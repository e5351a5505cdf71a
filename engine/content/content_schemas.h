#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace Engine {

class TypeRegistry;

// The JSON Schemas of every kind of content document, by file name, as `lumberlane schema` writes them:
// "<Type>.schema.json" for each asset type (its own format's schema for types that have one),
// "prefab.schema.json" (one root node) and "scene.schema.json" (any number of roots). Everything a
// schema says about designer fields comes from the registered types' Reflect declarations.
std::map<std::string, nlohmann::json> ContentSchemas(const TypeRegistry& registry);

} // namespace Engine
