/*
 * Collects the bodies of the referenced shatter's pieces, whatever position is asked about. The
 * result keeps the order of the parts list and leaves out empty references; with no shatter set it
 * is an empty list.
 */
#include "game/effects/shatter_picker.h"

#include "engine/content/field_visitor.h"

namespace Packages::Explosion {

void ShatterPicker::Reflect(Engine::FieldVisitor& visitor) {
    ExplosionPicker::Reflect(visitor);
    visitor.Field("shatter", shatter);
}

std::vector<Engine::Rigidbody*> ShatterPicker::GetItems(const Engine::Vec3& /*position*/) {
    std::vector<Engine::Rigidbody*> items;
    if (const Shatter* picked = shatter.Get()) {
        for (const Engine::Ref<Engine::Rigidbody>& part : picked->Parts()) {
            if (Engine::Rigidbody* body = part.Get()) {
                items.push_back(body);
            }
        }
    }
    return items;
}

} // namespace Packages::Explosion
