#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/node.h"
#include "game/utilities/finders/pick_place.h"

namespace Utilities::Finders {

// Turns a collider a query hit into the component the caller wants (T may be Engine::Node itself: the node
// the place names). The result is valid inside the caller's call.
class ComponentPicker {
public:
    template <typename T> static T* GetElement(const Engine::Collider& collider, PickPlace place) {
        switch (place) {
        case PickPlace::Self:
            return On<T>(collider.GetNode());
        case PickPlace::Parent:
            return InParent<T>(collider.GetNode());
        case PickPlace::AttachedRigidbody:
            if (const Engine::Rigidbody* body = collider.AttachedRigidbody()) {
                return On<T>(body->GetNode());
            }
            return nullptr;
        }
        return nullptr;
    }

private:
    template <typename T> static T* On(Engine::Node& node) {
        if constexpr (std::is_same_v<T, Engine::Node>) {
            return &node;
        } else {
            return node.GetComponent<T>();
        }
    }
    template <typename T> static T* InParent(Engine::Node& node) {
        if constexpr (std::is_same_v<T, Engine::Node>) {
            return &node;
        } else {
            return node.GetComponentInParent<T>();
        }
    }
};

// The component on the node of a collider's rigid body (how the finish trigger recognises a racer).
class CollisionUtility {
public:
    template <typename T> static T* GetComponentOnRigidbody(const Engine::Collider& collider) {
        return ComponentPicker::GetElement<T>(collider, PickPlace::AttachedRigidbody);
    }
};

} // namespace Utilities::Finders
