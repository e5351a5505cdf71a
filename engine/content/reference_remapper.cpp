/*
 * Walks a node tree through Reflect and swaps references found in the replacement map. Lists,
 * records and owned objects are descended into with the same visitor, so nested references reach
 * VisitRef too.
 */
#include "engine/content/reference_remapper.h"

#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace Engine {

void ReferenceRemapper::RemapTree(Node& node) {
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
        node.ComponentAt(i)->Reflect(*this);
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        RemapTree(*node.Child(i));
    }
}

void ReferenceRemapper::VisitList(std::string_view /*name*/, ListField& field) {
    for (size_t i = 0; i < field.Size(); ++i) {
        field.VisitElement(*this, i);
    }
}

void ReferenceRemapper::VisitRecord(std::string_view /*name*/, RecordField& field) {
    field.VisitFields(*this);
}

void ReferenceRemapper::VisitOwned(std::string_view /*name*/, OwnedField& field) {
    field.VisitFields(*this);
}

void ReferenceRemapper::VisitRef(std::string_view /*name*/, RefField& field) {
    Object* target = field.Get();
    if (!target) {
        return;
    }
    // Looked up once per visit: with A to B and B to C in the map, a field on A ends at B.
    auto it = _replacements.find(target);
    if (it != _replacements.end() && field.Set(it->second)) {
        ++_moved;
    }
}

} // namespace Engine
