#pragma once
// The pool tests' scene: a pool with its own free container, a "World" node to take objects into, and
// templates built the way prefab templates are (complete trees in which nothing ever runs).

#include "engine/app/engine_types.h"
#include "engine/content/type_registry.h"
#include "engine/scene/scene.h"
#include "game/pool/pool_manager.h"
#include "game/pool/pool_object.h"
#include "game/pool/pool_types.h"

#include "test_scene.h"

#include <string>
#include <vector>

namespace PoolTest {

// Records its pool hooks, and whether its node was cached before it was first taken.
class RecordingObject : public Pool::PoolObject {
public:
    void OnCreate() override {
        PoolObject::OnCreate();
        ++creates;
    }
    void OnPop() override {
        PoolObject::OnPop();
        cachedAtPop = Transform() == &GetNode() && GameObject() == &GetNode();
        ++pops;
    }
    void OnPush() override {
        PoolObject::OnPush();
        ++pushes;
    }
    int creates = 0;
    int pops = 0;
    int pushes = 0;
    bool cachedAtPop = false;
};

// Another kind, to put under a name taken by a RecordingObject template.
class OtherKind : public Pool::PoolObject {};

class PoolScene : public TestSupport::SceneTest {
protected:
    PoolScene() {
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Shared();
        Engine::RegisterEngineTypes(registry);
        Pool::RegisterPoolTypes(registry);
        registry.Register<RecordingObject>("RecordingObject");
        registry.Register<OtherKind>("OtherKind");

        poolNode = GetScene().CreateNode("Pool");
        free = GetScene().CreateNode("Free");
        pool = poolNode->AddComponent<Pool::PoolManager>();
        pool->freeContainer = free;
        world = GetScene().CreateNode("World");
    }

    // A template root named `name` carrying a T, built and never brought to life.
    template <typename T> T* MakeTemplate(std::string name) {
        Engine::Node* root = GetScene().CreateNodeForBuild(std::move(name));
        return root->AddComponent<T>();
    }

    Engine::Node* poolNode;
    Engine::Node* free;
    Engine::Node* world;
    Pool::PoolManager* pool;
};

} // namespace PoolTest
