#pragma once

#include "engine/content/content_error.h"
#include "engine/content/tree_copy.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Engine {

class AssetDatabase;
class Component;
class Node;
class Scene;

// Builds the nodes of one prefab or scene document ({"nodes": [...]}, format in asset_database.h) in two
// passes: first every node, component and prefab instance (so every path exists), then every field and
// override in document order (so references resolve at once). Each root is made with
// Scene::CreateNodeForBuild and left for the caller to complete: nothing runs during the build. On failure
// everything built is discarded.
class NodeDocumentBuilder {
public:
    NodeDocumentBuilder(AssetDatabase& assets, std::string file);

    bool Build(const nlohmann::json& document, Scene& scene, Node* parent);

    const std::vector<Node*>& Roots() const { return _roots; }
    const ContentError& Error() const { return *_error; }

private:
    struct PendingFields {
        Component* component;
        const nlohmann::json* fields;
        std::string pointer;
    };
    struct PendingOverrides {
        Node* instance;
        std::string prefab;
        const nlohmann::json* overrides;
        std::string pointer;
    };
    struct Pending {
        std::optional<PendingFields> fields;
        std::optional<PendingOverrides> overrides;
    };

    Node* BuildNode(const nlohmann::json& json, Node* parent, bool root, const std::string& pointer,
                    int depth);
    bool ApplyProperties(const nlohmann::json& json, Node& node, const std::string& pointer);
    bool AddComponents(const nlohmann::json& json, Node& node, const std::string& pointer);
    bool ReadFields(const PendingFields& pending);
    bool ApplyOverrides(const PendingOverrides& pending);
    bool Fail(const std::string& pointer, std::string problem);

    AssetDatabase& _assets;
    std::string _file;
    Scene* _scene = nullptr;
    TreeCopier _copier;
    std::vector<Node*> _roots;
    std::vector<Pending> _pending;
    std::optional<ContentError> _error;
};

} // namespace Engine
