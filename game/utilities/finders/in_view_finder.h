#pragma once

#include "engine/core/mathf.h"
#include "engine/core/vector3.h"
#include "engine/physics/physics.h"
#include "game/utilities/finders/query_finder.h"
#include "game/utilities/finders/sorted_finds.h"

#include <vector>

namespace Utilities::Finders {

// The elements within a radius that lie inside a view cone of the designer's full angle (degrees) around a
// forward direction; the one nearest to straight ahead, or all of them by their angle.
class InViewFinder : public DirectQueryFinder {
public:
    float radius = 0.0f;
    float angle = 0.0f;

    float Radius() const { return radius; }

    void Reflect(Engine::FieldVisitor& visitor) override;

    // The elements around the finder's position that are in its view, in overlap order.
    template <typename T> void FindAll(const Engine::Node& finder, std::vector<T*>& results) const {
        results.clear();
        Overlap(finder.Position());
        NoteCone(finder.Position(), finder.Forward());
        for (const Engine::Collider* collider : _colliders) {
            T* element = ComponentPicker::GetElement<T>(*collider, pickPlace);
            if (element && IsInView(NodeOf(*element), finder)) {
                results.push_back(element);
            }
        }
    }
    // The element nearest to the finder's forward within half the view angle, or null.
    template <typename T> T* FindWithClosestAngle(const Engine::Node& finder) const {
        const Engine::Vec3 position = finder.Position();
        const Engine::Vec3 forward = finder.Forward();
        Overlap(position);
        NoteCone(position, forward);
        T* closest = nullptr;
        float best = Engine::Mathf::Infinity;
        for (const Engine::Collider* collider : _colliders) {
            T* element = ComponentPicker::GetElement<T>(*collider, pickPlace);
            if (!element) {
                continue;
            }
            const float key = GetAngle(NodeOf(*element), position, forward);
            if (key <= angle * 0.5f && key < best) {
                best = key;
                closest = element;
            }
        }
        return closest;
    }
    // The elements within half the view angle of forward, keyed by their angle in degrees; of two at
    // the same angle the first in overlap order is kept. False when the overlap found nothing.
    template <typename T>
    bool FindWithClosestAngle(const Engine::Vec3& position, const Engine::Vec3& forward,
                              SortedFinds<T>& results) const {
        results.Clear();
        NoteCone(position, forward);
        if (Overlap(position) == 0) {
            return false;
        }
        for (const Engine::Collider* collider : _colliders) {
            T* element = ComponentPicker::GetElement<T>(*collider, pickPlace);
            if (!element) {
                continue;
            }
            const float key = GetAngle(NodeOf(*element), position, forward);
            if (key <= angle * 0.5f) {
                results.TryAdd(key, element);
            }
        }
        return true;
    }

    // Whether the angle from the finder's forward to the target is at most half the view angle.
    bool IsInView(const Engine::Node& target, const Engine::Node& finder) const;
    // Degrees between forward and the direction from position to the target.
    static float GetAngle(const Engine::Node& target, const Engine::Vec3& position,
                          const Engine::Vec3& forward);
    static float GetAngle(const Engine::Node& target, const Engine::Node& finder);

private:
    // For the development tools' drawing, while the physics world records its queries.
    void NoteCone(const Engine::Vec3& position, const Engine::Vec3& forward) const;
    int Overlap(const Engine::Vec3& position) const {
        return Engine::Physics::OverlapSphereNonAlloc(position, radius, _colliders,
                                                      {layerMask, triggerInteraction});
    }
};

} // namespace Utilities::Finders
