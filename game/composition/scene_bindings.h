#pragma once

#include "engine/content/container.h"
#include "engine/content/type_name.h"
#include "engine/scene/scene.h"

#include <string>
#include <vector>

namespace Game::Composition {

// What the installers bind into: the container, the scene whose single instances they look up, and the
// list of instances the scene lacks (each one named, so a broken scene document says what is missing).
struct SceneBindings {
    Engine::Container& container;
    Engine::Scene& scene;
    std::vector<std::string> missing;
    // When set, the instances are looked up under these roots only (a scene document being validated,
    // built beside others in the template scene) instead of the whole scene.
    const std::vector<Engine::Node*>* roots = nullptr;

    // Binds the scene's one T (inactive nodes count); notes it as missing when there is none.
    template <typename T> T* BindFromScene() {
        T* found = roots ? FindUnderRoots<T>() : scene.FindComponent<T>(true);
        if (!found) {
            missing.push_back(Engine::TypeName<T>());
            return nullptr;
        }
        return &container.Bind(*found);
    }

private:
    template <typename T> T* FindUnderRoots() const {
        for (Engine::Node* root : *roots) {
            if (T* found = root->GetComponentInChildren<T>(true)) {
                return found;
            }
        }
        return nullptr;
    }
};

} // namespace Game::Composition
