#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Node;

// The root nodes of one document (a prefab's single root, or a scene's roots), against which reference
// paths resolve. A path is the names from a root down, separated by '/': "Level/Lane1/Tree" names the
// child "Tree" of "Lane1" under the root "Level"; "Level" alone names the root. Among siblings with the
// same name the first one answers.
class DocumentScope {
public:
    DocumentScope() = default;
    explicit DocumentScope(std::vector<Node*> roots) : _roots(std::move(roots)) {}

    void AddRoot(Node* root) { _roots.push_back(root); }
    const std::vector<Node*>& Roots() const { return _roots; }

    Node* Find(std::string_view path) const;
    // The path of a node inside the document, or nullopt when the node is outside it.
    std::optional<std::string> PathOf(const Node& node) const;

private:
    std::vector<Node*> _roots;
};

} // namespace Engine
