#pragma once

#include "engine/content/layer_mask_field.h"
#include "engine/physics/query_trigger_interaction.h"
#include "game/utilities/finders/pick_place.h"
#include "game/utilities/finders/trigger_interaction_field.h"

#include <cstdint>

namespace Engine {
class FieldVisitor;
}

namespace Utilities::Finders {

// The three settings every finder's query has: which layers it sees, whether trigger colliders count,
// and where on a hit collider the wanted component is looked for. The overlap finders hold this record;
// the others declare the same three fields directly (ReflectQuerySettings keeps them written alike).
struct FinderSharedSettings {
    uint32_t layerMask = 0;
    Engine::QueryTriggerInteraction triggerInteraction = Engine::QueryTriggerInteraction::UseGlobal;
    PickPlace pickPlace = PickPlace::Self;

    void Reflect(Engine::FieldVisitor& visitor);

private:
    Engine::LayerMaskField _layerMaskField;
    TriggerInteractionField _triggerField;
};

// "layerMask" (layer names), "triggerInteraction" (a mode name), "pickPlace" (a place name).
void ReflectQuerySettings(Engine::FieldVisitor& visitor, uint32_t& layerMask,
                          Engine::LayerMaskField& maskField,
                          Engine::QueryTriggerInteraction& triggerInteraction,
                          TriggerInteractionField& triggerField, PickPlace& pickPlace);

} // namespace Utilities::Finders
