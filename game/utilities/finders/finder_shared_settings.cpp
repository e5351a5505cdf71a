/*
 * Visits the query settings shared by the finders through one function, so that their field names
 * and order are the same wherever it is used.
 */
#include "game/utilities/finders/finder_shared_settings.h"

#include "engine/content/field_visitor.h"

namespace Utilities::Finders {

// All settings arrive by reference, so the visitor works on the caller's own members. Renaming a
// field string here changes it for every caller.
void ReflectQuerySettings(Engine::FieldVisitor& visitor, uint32_t& layerMask,
                          Engine::LayerMaskField& maskField,
                          Engine::QueryTriggerInteraction& triggerInteraction,
                          TriggerInteractionField& triggerField, PickPlace& pickPlace) {
    maskField.Visit(visitor, "layerMask", layerMask);
    triggerField.Visit(visitor, "triggerInteraction", triggerInteraction);
    visitor.Field("pickPlace", pickPlace);
}

void FinderSharedSettings::Reflect(Engine::FieldVisitor& visitor) {
    ReflectQuerySettings(visitor, layerMask, _layerMaskField, triggerInteraction, _triggerField, pickPlace);
}

} // namespace Utilities::Finders
