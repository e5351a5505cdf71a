#include "game/pool/template_copy.h"

#include "engine/content/tree_copy.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace Pool {

namespace {
// Position of a component among the live components of its node, which is also its position on the
// copy (the copier leaves out components whose destruction is pending).
size_t LiveIndexOf(const Engine::Component& component) {
    const Engine::Node& node = component.GetNode();
    size_t live = 0;
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
        const Engine::Component* candidate = node.ComponentAt(i);
        if (candidate == &component) {
            break;
        }
        if (!candidate->IsDestroying()) {
            ++live;
        }
    }
    return live;
}
} // namespace

Engine::Component* CopyTemplate(const Engine::Component& templateComponent, Engine::Scene& scene,
                                Engine::Node* parent, std::optional<Placement> placement) {
    const Engine::Node& source = templateComponent.GetNode();
    Engine::Node* copy =
        placement ? Engine::CopyTree(source, scene, parent, placement->position, placement->rotation)
                  : Engine::CopyTree(source, scene, parent);
    if (!copy) {
        return nullptr;
    }
    // The group key of a pooled copy is its name, so it must be the template's exactly.
    if (copy->Name() != source.Name()) {
        copy->SetName(source.Name());
    }
    return copy->ComponentAt(LiveIndexOf(templateComponent));
}

} // namespace Pool
