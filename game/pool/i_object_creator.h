#pragma once

#include "engine/core/quat.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

#include <concepts>
#include <vector>

namespace ObjectCreators {

// Makes and removes objects of one component kind, so that code can switch between plain copies and the
// pool. Lists are lists of handles; an element destroyed meanwhile reads as absent.
template <std::derived_from<Engine::Component> T> class IObjectCreator {
public:
    virtual ~IObjectCreator() = default;

    // An object for the template under container, with the template's local placement.
    virtual T* Create(const T* templateObject, Engine::Node* container) = 0;
    // An object for the template under container at a world position and rotation.
    virtual T* Create(const T* templateObject, const Engine::Vec3& position, const Engine::Quat& rotation,
                      Engine::Node* container) = 0;
    virtual void Delete(const Engine::Ref<T>& object) = 0;
    // Removes the object from the list `from` (when given) and deletes it.
    virtual void Delete(const Engine::Ref<T>& object, std::vector<Engine::Ref<T>>* from) = 0;
    // Deletes every element from the first on and empties the list (when given).
    virtual void DeleteAll(std::vector<Engine::Ref<T>>* objects) = 0;
};

} // namespace ObjectCreators
