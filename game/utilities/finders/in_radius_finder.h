#pragma once

#include "engine/core/mathf.h"
#include "engine/core/vector3.h"
#include "engine/physics/physics.h"
#include "game/utilities/finders/query_finder.h"

#include <string_view>
#include <vector>

namespace Utilities::Finders {

// The elements within a radius of a point (a sphere overlap), in the engine's overlap order.
class InRadiusFinder : public DirectQueryFinder {
public:
    float radius = 0.0f;

    float Radius() const { return radius; }

    void Reflect(Engine::FieldVisitor& visitor) override;

    // The first element of the overlap that is not `exclude`, or null.
    template <typename T> T* FindFirst(const Engine::Vec3& position, const T* exclude) const {
        return FindFirst<T>(position, radius, exclude);
    }
    template <typename T>
    T* FindFirst(const Engine::Vec3& position, float findRadius, const T* exclude) const {
        Overlap(position, findRadius);
        for (const Engine::Collider* collider : _colliders) {
            T* element = ComponentPicker::GetElement<T>(*collider, pickPlace);
            if (element && element != exclude) {
                return element;
            }
        }
        return nullptr;
    }

    template <typename T> void FindAll(const Engine::Vec3& position, std::vector<T*>& results) const {
        FindAll(position, radius, results);
    }
    template <typename T>
    void FindAll(const Engine::Vec3& position, float findRadius, std::vector<T*>& results) const {
        results.clear();
        Overlap(position, findRadius);
        Pick(_colliders, pickPlace, results);
    }
    template <typename T>
    void FindAllWithTag(const Engine::Vec3& position, float findRadius, std::string_view tag,
                        std::vector<T*>& results) const {
        FindAll(position, findRadius, results);
        std::erase_if(results, [tag](T* element) { return !CarriesTag(*element, tag); });
    }
    // The nodes the pick place names on every collider of the overlap.
    void FindAllTransforms(const Engine::Vec3& position, std::vector<Engine::Node*>& results) const {
        FindAll(position, results);
    }

    // The element whose node is nearest to position; the first of equal ones; null when none.
    template <typename T> T* FindNearest(const Engine::Vec3& position) const {
        Overlap(position, radius);
        T* nearest = nullptr;
        float best = Engine::Mathf::Infinity;
        for (const Engine::Collider* collider : _colliders) {
            T* element = ComponentPicker::GetElement<T>(*collider, pickPlace);
            if (!element) {
                continue;
            }
            const float distance = Engine::Vec3::SqrDistance(position, NodeOf(*element).Position());
            if (distance < best) {
                best = distance;
                nearest = element;
            }
        }
        return nearest;
    }
    Engine::Node* FindNearestTransform(const Engine::Vec3& position) const {
        return FindNearest<Engine::Node>(position);
    }

    // Whether the overlap found any collider, whatever is on it.
    bool Has(const Engine::Vec3& position) const { return Overlap(position, radius) > 0; }

private:
    int Overlap(const Engine::Vec3& position, float findRadius) const {
        return Engine::Physics::OverlapSphereNonAlloc(position, findRadius, _colliders,
                                                      {layerMask, triggerInteraction});
    }
};

} // namespace Utilities::Finders
