#pragma once

#include "engine/content/content_error.h"
#include "engine/content/tree_copy.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <unordered_set>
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
//
// Before building, the nodes the document expands to (its own and every prefab instance's) are counted; a
// document over MaxNodes is refused, so instances fanning out through a chain of prefabs cannot exhaust
// memory. Once built, every component the document made or overrode is held to its type's own content
// rule (TypeInfo::checkContent).
class NodeDocumentBuilder {
public:
    // Far above any level (about a thousand nodes each): room for levels of over a thousand trees.
    static constexpr size_t MaxNodes = 50000;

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
    struct Checked {
        Component* component;
        std::string pointer; // of the component entry or override that made or changed it
    };
    struct Instance {
        Node* node;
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
    size_t CountNodes(const nlohmann::json& node, int depth);
    bool CheckComponent(const Checked& checked);
    bool CheckInstance(const Instance& instance);
    // A rule's problem with a component an instance brought: at the instance, naming the node in it.
    bool FailInInstance(const Instance& instance, const Node& node, const Component& component,
                        const std::string& field, const std::string& text);

    AssetDatabase& _assets;
    std::string _file;
    Scene* _scene = nullptr;
    TreeCopier _copier;
    std::vector<Node*> _roots;
    std::vector<Pending> _pending;
    std::vector<Checked> _checked;
    std::unordered_set<const Component*> _checkedSet;
    std::vector<Instance> _instances;
    std::optional<ContentError> _error;
};

} // namespace Engine
