#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class Node;

// What a type's own content rule reports about one loaded object: the rules fields cannot state alone
// (a level's finish ahead of its start, one spawn point per racer). A type declares its rule as a member
//   void CheckContent(ContentCheck& check) const;
// which the type registry takes at registration; the loader asks it once the object's whole document is
// built, so references between nodes hold and placements are final. Each problem names a field of the
// object ("spawnPoints", "spawnPoints/1") and lands at that field's JSON path in the file.
class ContentCheck {
public:
    struct Problem {
        std::string field;
        std::string text;
        // The component the field belongs to when it is not the checked object (a sibling on its node).
        const Component* on = nullptr;
    };

    explicit ContentCheck(std::vector<Node*> roots = {}) : _roots(std::move(roots)) {}

    // A problem with a field of the object (its name, or a path below it: "spawnPoints/1").
    void Fail(std::string_view field, std::string problem) {
        _problems.push_back({std::string(field), std::move(problem)});
    }

    // A problem with a field of another component of the document (the checked object's rule is about
    // it: a button's rule about its node's RectTransform).
    void FailOn(const Component& component, std::string_view field, std::string problem) {
        _problems.push_back({std::string(field), std::move(problem), &component});
    }

    // The roots of the document the object was built in (empty for an asset file).
    const std::vector<Node*>& Roots() const { return _roots; }
    const std::vector<Problem>& Problems() const { return _problems; }

private:
    std::vector<Node*> _roots;
    std::vector<Problem> _problems;
};

} // namespace Engine
