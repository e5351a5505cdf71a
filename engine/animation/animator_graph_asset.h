#pragma once

#include "engine/animation/animator_graph.h"
#include "engine/content/asset.h"
#include "engine/content/content_error.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace Engine {

class AssetDatabase;
class TypeRegistry;

// An animator graph file as content: loaded once by the AssetDatabase and named by its path from an
// Animator's "graph" field. The file is the graph format of AnimatorGraphLoader with the asset's type
// in front: {"type": "AnimatorGraph", "parameters": [...], "layers": [...]}. The graph itself is shared
// (animators keep it alive), so an animator goes on playing if the database goes first.
class AnimatorGraphAsset final : public Asset {
public:
    AnimatorGraphAsset() = default;
    explicit AnimatorGraphAsset(std::shared_ptr<const AnimatorGraph> graph) : _graph(std::move(graph)) {}

    const std::shared_ptr<const AnimatorGraph>& Graph() const { return _graph; }

    // The asset database's reader for the file (see TypeInfo::readDocument): the graph loader's message
    // becomes the error's pointer and problem. Behaviour fields that name assets (a state's settings)
    // resolve through `assets` while the graph loads.
    static bool ReadDocument(AnimatorGraphAsset& asset, const nlohmann::json& document,
                             const std::string& path, AssetDatabase& assets, ContentError& error);
    // The file's JSON Schema (see TypeInfo::documentSchema): the graph format, with each behaviour's
    // fields from its Reflect.
    static void DocumentSchema(const TypeRegistry& registry, nlohmann::json& schema);

private:
    std::shared_ptr<const AnimatorGraph> _graph;
};

} // namespace Engine
