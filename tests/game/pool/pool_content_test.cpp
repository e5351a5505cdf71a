/*
 * Drives the pool from JSON documents instead of hand-built nodes: a scene is loaded, its creator
 * copies an effect out of a prefab, the effect plays out and rests, and the next request gets the
 * same object back. The types must be registered and both documents added before the scene is
 * loaded, because the documents name components by type and the creator's template by asset path.
 */
#include "engine/app/engine_types.h"
#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "game/pool/pool_effect.h"
#include "game/pool/pool_manager.h"
#include "game/pool/pool_object_creator.h"
#include "game/pool/pool_types.h"

#include "math_print.h"
#include "test_scene.h"

#include <gtest/gtest.h>

namespace {

// The way the game meets the pool: a scene document with the pool and a creator whose template is a
// prefab, i.e. a tree in the asset database's template scene where nothing runs.
constexpr const char* kBurst = R"({"nodes": [{"name": "Burst", "components": [
    {"type": "ParticleSystem", "fields": {"duration": 0.5, "loop": false}},
    {"type": "PoolEffect", "fields": {"particleSystem": "Burst"}}]}]})";

// Holder stands at z = 40 so that world and local placement differ: an object created at {2, 0,
// 40} would end up at z = 80 if the position were taken as local to its holder.
constexpr const char* kRace = R"({"nodes": [
    {"name": "Pool", "components": [{"type": "PoolManager", "fields": {"freeContainer": "Free"}}]},
    {"name": "Free"},
    {"name": "Holder", "position": [0, 0, 40]},
    {"name": "Spawner", "components": [{"type": "PoolObjectCreator",
        "fields": {"poolObject": {"prefab": "prefabs/burst.json"}, "holder": "Holder"}}]}]})";

class PoolContent : public TestSupport::SceneTest {
protected:
    PoolContent() {
        Engine::RegisterEngineTypes(Engine::TypeRegistry::Shared());
        Pool::RegisterPoolTypes(Engine::TypeRegistry::Shared());
        // The path has to match the "prefab" value in kRace, which is how the creator's reference
        // finds its template.
        assets.AddSource("prefabs/burst.json", kBurst);
        assets.AddSource("scenes/race.json", kRace);
    }
    Engine::AssetDatabase assets{"unused"};
};

TEST_F(PoolContent, ACreatorHandsOutCopiesOfItsPrefabIntoTheLiveSceneAndTheyComeBack) {
    ASSERT_TRUE(assets.LoadScene("scenes/race.json", GetScene()));
    Pool::PoolManager* pool = Pool::PoolManager::Instance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->FreeContainer(), GetScene().Find("Free"));
    auto* creator = GetScene().Find("Spawner")->GetComponent<Pool::PoolObjectCreator>();
    ASSERT_NE(creator, nullptr);
    ASSERT_NE(creator->poolObject.Get(), nullptr);

    auto* effect = dynamic_cast<Pool::PoolEffect*>(creator->Create(Engine::Vec3{2, 0, 40}));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(&effect->GetScene(), &GetScene()) << "copied out of the template scene";
    EXPECT_EQ(effect->GetNode().Name(), "Burst");
    EXPECT_EQ(effect->GetNode().Parent(), GetScene().Find("Holder"));
    EXPECT_TRUE(TestSupport::Near(effect->Position(), {2, 0, 40}));
    ASSERT_NE(effect->particleSystem.Get(), nullptr);
    EXPECT_EQ(&effect->particleSystem->GetNode(), &effect->GetNode());
    EXPECT_TRUE(effect->particleSystem->IsPlaying());

    // The burst lasts 0.5 s and a frame 0.02 s, so the 25th frame sends it back.
    Frames(25);
    EXPECT_TRUE(effect->IsResting());
    EXPECT_EQ(effect->GetNode().Parent(), GetScene().Find("Free"));
    // A different position still gets the resting object, so no second copy is made.
    EXPECT_EQ(creator->Create(Engine::Vec3{0, 0, 0}), effect);
}

} // namespace
