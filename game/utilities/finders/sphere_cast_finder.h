#pragma once

#include "engine/core/vector3.h"
#include "engine/physics/physics.h"
#include "game/utilities/finders/query_finder.h"
#include "game/utilities/finders/sorted_finds.h"

#include <vector>

namespace Utilities::Finders {

// A sphere of the designer's radius swept along a line: what a body of that size would run into (a rival
// checking the way to its tree, the camera's sight line to the player).
class SphereCastFinder : public DirectQueryFinder {
public:
    float distance = 0.0f;
    float radius = 0.0f;

    void Reflect(Engine::FieldVisitor& visitor) override;

    // The element of the nearest hit of a sweep towards the target's position over `distance`, or null.
    template <typename T> T* Find(const Engine::Vec3& position, const Engine::Node& target) const {
        Engine::RaycastHit hit;
        if (!Engine::Physics::SphereCast(position, radius, target.Position() - position, hit, distance,
                                         {layerMask, triggerInteraction})) {
            return nullptr;
        }
        return ComponentPicker::GetElement<T>(*hit.collider, pickPlace);
    }
    // Every hit's element of a sweep along direction over the given distance (not the field's), in hit
    // order. False, with `results` empty, when the sweep hit nothing.
    template <typename T>
    bool FindAll(const Engine::Vec3& position, const Engine::Vec3& direction, float sweepDistance,
                 std::vector<T*>& results) const {
        results.clear();
        if (Sweep(position, direction, sweepDistance) == 0) {
            return false;
        }
        Pick(_hits, pickPlace, results);
        return true;
    }
    // The same hits keyed by the squared distance from position to the element's node. Keys are not
    // moved: of two elements at one key the first hit is kept.
    template <typename T>
    bool FindAllSorted(const Engine::Vec3& position, const Engine::Vec3& direction, float sweepDistance,
                       SortedFinds<T>& results) const {
        results.Clear();
        if (Sweep(position, direction, sweepDistance) == 0) {
            return false;
        }
        for (const Engine::RaycastHit& hit : _hits) {
            if (T* element = ComponentPicker::GetElement<T>(*hit.collider, pickPlace)) {
                results.TryAdd(Engine::Vec3::SqrDistance(position, NodeOf(*element).Position()), element);
            }
        }
        return true;
    }

private:
    int Sweep(const Engine::Vec3& position, const Engine::Vec3& direction, float sweepDistance) const {
        return Engine::Physics::SphereCastNonAlloc(position, radius, direction, _hits, sweepDistance,
                                                   {layerMask, triggerInteraction});
    }
};

} // namespace Utilities::Finders
