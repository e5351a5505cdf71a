/*
 * Keeps the renderer and sub-mesh pairs to outline. Entries hold their renderer by Ref, so one
 * whose renderer is gone stays in the list and is only left out of what Targets returns.
 */
#include "engine/render/outline.h"

#include "engine/content/field_visitor.h"
#include "engine/render/renderer.h"

#include <algorithm>

namespace Engine {

void Outline::Target::Reflect(FieldVisitor& visitor) {
    visitor.Field("renderer", renderer);
    visitor.Field("subMeshIndex", subMeshIndex).Min(0);
}

void Outline::Reflect(FieldVisitor& visitor) {
    visitor.Field("targets", _targets);
    visitor.Field("color", _color);
    visitor.Field("width", _width).Min(0.0f);
}

void Outline::AddTarget(Renderer* renderer, int subMeshIndex) {
    if (!renderer) {
        return;
    }
    // The pair is the key: one renderer with sub-meshes 0 and 1 makes two entries.
    for (const Target& target : _targets) {
        if (target.renderer.Get() == renderer && target.subMeshIndex == subMeshIndex) {
            return;
        }
    }
    _targets.push_back({renderer, subMeshIndex});
}

void Outline::RemoveTarget(Renderer* renderer, int subMeshIndex) {
    // Erases every match, not just the first, since targets filled through Reflect do not pass
    // AddTarget's duplicate check.
    std::erase_if(_targets, [&](const Target& target) {
        return target.renderer.Get() == renderer && target.subMeshIndex == subMeshIndex;
    });
}

std::vector<Outline::Target> Outline::Targets() const {
    std::vector<Target> present;
    for (const Target& target : _targets) {
        if (target.renderer) {
            present.push_back(target);
        }
    }
    return present;
}

} // namespace Engine
