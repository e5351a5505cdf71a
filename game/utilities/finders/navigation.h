#pragma once

#include "engine/core/mathf.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/scene/node.h"

#include <span>
#include <type_traits>
#include <vector>

namespace Utilities::Finders {

// Nearest-item helpers over lists of nodes, colliders or other components: the item whose node has the
// smallest squared distance to a point. They start from the largest float and take an item only when it
// is strictly nearer, so the first of equal ones wins; null for an empty list. Absent items (null
// pointers, handles whose object is gone) are passed over.
class Navigation {
public:
    template <typename T> static T* GetNearest(std::span<T* const> items, const Engine::Vec3& position) {
        T* nearest = nullptr;
        float best = Engine::Mathf::Infinity;
        for (T* item : items) {
            Consider(item, position, nearest, best);
        }
        return nearest;
    }
    template <typename T> static T* GetNearest(const std::vector<T*>& items, const Engine::Vec3& position) {
        return GetNearest(std::span<T* const>(items), position);
    }
    template <typename T>
    static T* GetNearest(const std::vector<Engine::Ref<T>>& items, const Engine::Vec3& position) {
        T* nearest = nullptr;
        float best = Engine::Mathf::Infinity;
        for (const Engine::Ref<T>& item : items) {
            Consider(item.Get(), position, nearest, best);
        }
        return nearest;
    }
    static Engine::Node* GetNearest(const std::vector<Engine::Node*>& items, const Engine::Node& item) {
        return GetNearest(items, item.Position());
    }

    // Whether the angle between current's forward and the direction to target is below viewAngle (both in
    // radians; strict).
    static bool InView(const Engine::Node& current, const Engine::Node& target, float viewAngle);

private:
    template <typename T>
    static void Consider(T* item, const Engine::Vec3& position, T*& nearest, float& best) {
        if (!item) {
            return;
        }
        const float distance = Engine::Vec3::SqrDistance(NodeOf(*item).Position(), position);
        if (distance < best) {
            best = distance;
            nearest = item;
        }
    }
    template <typename T> static const Engine::Node& NodeOf(const T& item) {
        if constexpr (std::is_base_of_v<Engine::Node, T>) {
            return item;
        } else {
            return item.GetNode();
        }
    }
};

} // namespace Utilities::Finders
