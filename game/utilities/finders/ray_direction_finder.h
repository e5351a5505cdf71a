#pragma once

#include "engine/core/ray.h"
#include "engine/core/vector3.h"
#include "engine/physics/physics.h"
#include "game/utilities/finders/query_finder.h"
#include "game/utilities/finders/sorted_finds.h"

#include <cmath>
#include <limits>

namespace Utilities::Finders {

// A ray in a given direction over the designer's distance: the first element on it, or all of them sorted
// by how near their nodes are to the ray's origin (the player's sight line).
//
//   SortedFinds<Obstacle> trees;   // kept by the caller, reused every frame
//   if (finder->FindAll(position, direction, trees)) { for (auto& [key, tree] : trees) ... }
class RayDirectionFinder : public DirectQueryFinder {
public:
    // How far a taken key moves before the element is added; repeated until the key is free.
    static constexpr float KeyStep = 0.01f;

    float distance = 0.0f;

    void Reflect(Engine::FieldVisitor& visitor) override;

    template <typename T> T* Find(const Engine::Vec3& position, const Engine::Node& target) const {
        return Find<T>(position, target.Position() - position);
    }
    template <typename T> T* Find(const Engine::Vec3& position, const Engine::Vec3& direction) const {
        Engine::Vec3 ignored;
        return Find<T>(position, direction, ignored);
    }
    // foundPoint: the hit point, or zero when nothing is hit.
    template <typename T>
    T* Find(const Engine::Vec3& position, const Engine::Vec3& direction, Engine::Vec3& foundPoint) const {
        Engine::RaycastHit hit;
        if (!Engine::Physics::Raycast(position, direction, hit, distance, {layerMask, triggerInteraction})) {
            foundPoint = Engine::Vec3::Zero();
            return nullptr;
        }
        foundPoint = hit.point;
        return ComponentPicker::GetElement<T>(*hit.collider, pickPlace);
    }

    // All hits along the ray within distance, keyed by the squared distance from the ray's origin to the
    // element's node (not to the hit point), so an element hit through two colliders is listed twice, the
    // second time at a key moved by KeyStep. False, with `results` empty, when the ray hits nothing at
    // all; true when it hit something, even if no hit had an element.
    template <typename T> bool FindAll(const Engine::Ray& ray, SortedFinds<T>& results) const {
        results.Clear();
        if (Engine::Physics::RaycastNonAlloc(ray.origin, ray.direction, _hits, distance,
                                             {layerMask, triggerInteraction}) == 0) {
            return false;
        }
        for (const Engine::RaycastHit& hit : _hits) {
            T* element = ComponentPicker::GetElement<T>(*hit.collider, pickPlace);
            if (!element) {
                continue;
            }
            float key = Engine::Vec3::SqrDistance(ray.origin, NodeOf(*element).Position());
            while (!results.TryAdd(key, element)) {
                key = NextKey(key);
            }
        }
        return true;
    }
    template <typename T>
    bool FindAll(const Engine::Vec3& position, const Engine::Vec3& direction, SortedFinds<T>& results) const {
        return FindAll(Engine::Ray{position, direction.Normalized()}, results);
    }

private:
    // Past the float's precision a step of KeyStep changes nothing; the next float up is free then.
    static float NextKey(float key) {
        const float next = key + KeyStep;
        return next != key ? next : std::nextafter(key, std::numeric_limits<float>::infinity());
    }
};

} // namespace Utilities::Finders
