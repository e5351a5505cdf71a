#pragma once

#include "engine/content/field_visitor.h"

#include <map>

namespace Engine {

class Node;

// Points every reference field that names one of the map's keys at its value instead, through the same
// Reflect that loads the fields. A content reload uses it to move objects off the templates and assets it
// replaces. Only references are touched; every other field is read and left as it is.
class ReferenceRemapper final : public FieldVisitor {
public:
    explicit ReferenceRemapper(const std::map<Object*, Object*>& replacements)
        : _replacements(replacements) {}

    // Every component of the node and of its descendants.
    void RemapTree(Node& node);
    // How many references were moved so far.
    size_t Moved() const { return _moved; }

protected:
    void VisitList(std::string_view name, ListField& field) override;
    void VisitRecord(std::string_view name, RecordField& field) override;
    void VisitRef(std::string_view name, RefField& field) override;
    void VisitOwned(std::string_view name, OwnedField& field) override;

private:
    const std::map<Object*, Object*>& _replacements;
    size_t _moved = 0;
};

} // namespace Engine
