/*
 * Translates between reference paths and nodes in both directions, with the document's roots as
 * the starting points.
 */
#include "engine/content/document_scope.h"

#include "engine/scene/node.h"

#include <algorithm>

namespace Engine {

// For "Level/Lane1/Tree" the root name is "Level" and the rest, "Lane1/Tree", goes to that root's
// own Find. Just the first root with the name is searched, even when a later one shares it. Null
// roots are skipped.
Node* DocumentScope::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (Node* root : _roots) {
        if (root && root->Name() == rootName) {
            if (slash == std::string_view::npos) {
                return root;
            }
            const std::string_view rest = path.substr(slash + 1);
            // Node::Find walks "a/b"; an empty segment (a trailing or doubled '/') names nothing.
            if (rest.empty() || rest.find("//") != std::string_view::npos || rest.back() == '/') {
                return nullptr;
            }
            return root->Find(rest);
        }
    }
    return nullptr;
}

// Climbs from the node until it meets a root, then joins the names backwards: Tree, Lane1, Level
// becomes "Level/Lane1/Tree".
std::optional<std::string> DocumentScope::PathOf(const Node& node) const {
    std::vector<const Node*> chain;
    for (const Node* current = &node; current; current = current->Parent()) {
        chain.push_back(current);
        if (std::find(_roots.begin(), _roots.end(), current) != _roots.end()) {
            std::string path;
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                if (!path.empty()) {
                    path += '/';
                }
                path += (*it)->Name();
            }
            return path;
        }
    }
    return std::nullopt;
}

} // namespace Engine
