#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Engine {

class Asset;
class AssetDatabase;
class Node;
class TypeRegistry;

// Writes live objects back as content documents that the AssetDatabase reads (round trips, tools, saved
// levels). Node properties at their defaults are left out; every designer field is written. Problems
// (unregistered component types, references outside the document) are appended to `problems` when given.

// {"nodes": [...]} of the trees under the given roots; references between them are written as paths.
nlohmann::json WriteNodeDocument(const std::vector<Node*>& roots, const TypeRegistry& registry,
                                 const AssetDatabase* assets = nullptr,
                                 std::vector<std::string>* problems = nullptr);

// {"type": "...", "fields": {...}}; the asset's type must be registered.
nlohmann::json WriteAssetDocument(const Asset& asset, const TypeRegistry& registry,
                                  const AssetDatabase* assets = nullptr,
                                  std::vector<std::string>* problems = nullptr);

} // namespace Engine
