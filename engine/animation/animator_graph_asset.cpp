#include "engine/animation/animator_graph_asset.h"

#include "engine/animation/animator_graph_loader.h"
#include "engine/animation/behaviour_field_reader.h"
#include "engine/content/schema_key.h"

#include <nlohmann/json.hpp>

namespace Engine {

bool AnimatorGraphAsset::ReadDocument(AnimatorGraphAsset& asset, const nlohmann::json& document,
                                      const std::string& path, AssetDatabase& assets, ContentError& error) {
    // The graph format has no "type" and no "$schema"; the rest of the document is the graph.
    nlohmann::json graph = document;
    graph.erase("type");
    graph.erase(std::string(kSchemaKey));
    const BehaviourFieldAssets scope(assets);
    AnimatorGraphLoadResult result = AnimatorGraphLoader().Read(graph, path);
    if (result) {
        asset._graph = std::move(result.graph);
        return true;
    }
    // "<path>: <pointer>: <problem>" or "<path>: <problem>".
    std::string message = result.error;
    if (message.starts_with(path + ": ")) {
        message.erase(0, path.size() + 2);
    }
    error.file = path;
    error.pointer.clear();
    if (const size_t split = message.find(": ");
        !message.empty() && message.front() == '/' && split != std::string::npos) {
        error.pointer = message.substr(0, split);
        message.erase(0, split + 2);
    }
    error.problem = std::move(message);
    return false;
}

} // namespace Engine
