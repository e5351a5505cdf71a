#pragma once

#include "engine/core/quat.h"
#include "engine/core/vector3.h"
#include "engine/physics/physics.h"
#include "game/utilities/finders/query_finder.h"

#include <vector>

namespace Utilities::Finders {

// A box of the designer's size and turn swept along a direction over the designer's distance.
class BoxCastFinder : public DirectQueryFinder {
public:
    float distance = 0.0f;
    Engine::Vec3 halfExtents;
    // Euler angles in degrees.
    Engine::Vec3 rotation;

    void Reflect(Engine::FieldVisitor& visitor) override;

    // The element of the nearest hit, or null.
    template <typename T> T* Find(const Engine::Vec3& position, const Engine::Vec3& direction) const {
        Engine::RaycastHit hit;
        if (!Engine::Physics::BoxCast(position, halfExtents, direction, hit, Engine::Quat::Euler(rotation),
                                      distance, {layerMask, triggerInteraction})) {
            return nullptr;
        }
        return ComponentPicker::GetElement<T>(*hit.collider, pickPlace);
    }
    // Every hit's element, in hit order. False, with `results` empty, when the sweep hit nothing.
    template <typename T>
    bool FindAll(const Engine::Vec3& position, const Engine::Vec3& direction,
                 std::vector<T*>& results) const {
        results.clear();
        if (Engine::Physics::BoxCastNonAlloc(position, halfExtents, direction, _hits,
                                             Engine::Quat::Euler(rotation), distance,
                                             {layerMask, triggerInteraction}) == 0) {
            return false;
        }
        Pick(_hits, pickPlace, results);
        return true;
    }
};

} // namespace Utilities::Finders
