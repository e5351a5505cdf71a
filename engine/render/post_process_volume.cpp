/*
 * Offers the profile name and a weight declared within 0 to 1 to visitors.
 */
#include "engine/render/post_process_volume.h"

#include "engine/content/field_visitor.h"

namespace Engine {

void PostProcessVolume::Reflect(FieldVisitor& visitor) {
    visitor.Field("profile", _profile);
    visitor.Field("weight", _weight).Range(0.0f, 1.0f);
}

} // namespace Engine
