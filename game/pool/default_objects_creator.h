#pragma once

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "game/pool/i_object_creator.h"
#include "game/pool/template_copy.h"

#include <algorithm>
#include <optional>
#include <string>

namespace ObjectCreators {

// Creation without a pool: a new copy of the template's node tree each time, destroyed on delete (at the
// end of the frame, as every destruction). A copy goes to the container's scene, or to the template's
// when there is no container.
template <std::derived_from<Engine::Component> T>
class DefaultObjectsCreator final : public IObjectCreator<T> {
public:
    T* Create(const T* templateObject, Engine::Node* container) override {
        return Copy(templateObject, container, std::nullopt);
    }
    T* Create(const T* templateObject, const Engine::Vec3& position, const Engine::Quat& rotation,
              Engine::Node* container) override {
        return Copy(templateObject, container, Pool::Placement{position, rotation});
    }

    void Delete(const Engine::Ref<T>& object) override {
        if (T* present = object.Get()) {
            present->GetScene().Destroy(&present->GetNode());
        }
    }
    void Delete(const Engine::Ref<T>& object, std::vector<Engine::Ref<T>>* from) override {
        if (from) {
            if (auto found = std::find(from->begin(), from->end(), object); found != from->end()) {
                from->erase(found);
            }
        }
        Delete(object);
    }
    void DeleteAll(std::vector<Engine::Ref<T>>* objects) override {
        if (!objects) {
            return;
        }
        for (size_t i = 0; i < objects->size(); ++i) {
            Delete((*objects)[i]);
        }
        objects->clear();
    }

private:
    static T* Copy(const T* templateObject, Engine::Node* container,
                   std::optional<Pool::Placement> placement) {
        if (!templateObject) {
            Engine::Log::Error("DefaultObjectsCreator: Create was given no template");
            return nullptr;
        }
        Engine::Scene& scene = container ? container->GetScene() : templateObject->GetScene();
        return dynamic_cast<T*>(Pool::CopyTemplate(*templateObject, scene, container, placement));
    }
};

} // namespace ObjectCreators
