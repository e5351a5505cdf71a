#pragma once

#include "engine/core/vector3.h"
#include "engine/physics/physics.h"
#include "game/utilities/finders/query_finder.h"

#include <string_view>

namespace Utilities::Finders {

// A ray straight down from a point: what stands under it.
//
//   Obstacle* below = finder->Find<Obstacle>(position);
class RayFinder : public DirectQueryFinder {
public:
    float distance = 0.0f;

    void Reflect(Engine::FieldVisitor& visitor) override;

    // The element of the first hit within distance, or null.
    template <typename T> T* Find(const Engine::Vec3& position) const {
        Engine::RaycastHit hit;
        if (!Engine::Physics::Raycast(position, Engine::Vec3::Down(), hit, distance,
                                      {layerMask, triggerInteraction})) {
            return nullptr;
        }
        return ComponentPicker::GetElement<T>(*hit.collider, pickPlace);
    }
    // The same, but null unless the element's node carries the tag.
    template <typename T> T* FindWithTag(const Engine::Vec3& position, std::string_view tag) const {
        T* element = Find<T>(position);
        return element && CarriesTag(*element, tag) ? element : nullptr;
    }
};

} // namespace Utilities::Finders
