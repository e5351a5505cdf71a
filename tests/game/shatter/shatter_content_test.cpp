/*
 * Checks that the shipped settings and spawner prefab agree on how wood shards behave. The fixture
 * applies the layer names first, because both tests look layers up by name. One test then applies
 * the collision settings to the scene's world and queries pairs of layers, and the other
 * instantiates the spawner and inspects the shatter it creates.
 */
#include "shatter_test_support.h"

#include "engine/content/asset_database.h"
#include "engine/content/layer_settings.h"
#include "engine/physics/physics_settings.h"
#include "engine/scene/layers.h"
#include "game/effects/shatters_creator.h"

#include "log_capture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Packages::Explosion::Shatter;
using Packages::Explosion::ShattersCreator;

class ShatterContent : public ShatterTest::ShatterScene {
protected:
    ShatterContent() {
        if (auto* layers = assets.Load<Engine::LayerSettings>("settings/layers.json")) {
            layers->Apply();
        }
    }
    static std::string Folder() { return std::string(LUMBERLANE_SOURCE_DIR) + "/content"; }
    Engine::AssetDatabase assets{Folder()};
};

TEST_F(ShatterContent, ShardsNeverTouchRacersButLandOnTheGround) {
    // Capturing starts before the load, so that a failure can print the logged reason.
    TestSupport::LogCapture log;
    auto* physics = assets.Load<Engine::PhysicsSettings>("settings/physics.json");
    ASSERT_NE(physics, nullptr) << (log.Errors().empty() ? "" : log.Errors().front());
    physics->ApplyTo(World());

    const int shard = Engine::Layers::NameToLayer("Shard");
    // Checked before use, as both loops below pass this index on.
    ASSERT_GE(shard, 0);
    for (const char* racer : {"Player", "Enemy"}) {
        EXPECT_TRUE(World().GetIgnoreLayerCollision(shard, Engine::Layers::NameToLayer(racer))) << racer;
    }
    // These pairs guard against settings that simply ignore every collision with shards.
    for (const char* other : {"Ground", "Shard", "Raft"}) {
        EXPECT_FALSE(World().GetIgnoreLayerCollision(shard, Engine::Layers::NameToLayer(other))) << other;
    }
}

TEST_F(ShatterContent, TheSpawnerHandsOutTheWoodShatterOnTheShardLayer) {
    TestSupport::LogCapture log;
    Engine::Node* spawner = assets.Instantiate("prefabs/effects/shatter_spawner.json", GetScene(), world);
    ASSERT_NE(spawner, nullptr) << (log.Lines().empty() ? "" : log.Lines().front().text);
    auto* creator = spawner->GetComponent<ShattersCreator>();
    ASSERT_NE(creator, nullptr);
    Shatter* shatter = creator->Create(nullptr, {0, 1, 30});
    ASSERT_NE(shatter, nullptr);
    ASSERT_EQ(shatter->Parts().size(), 6u);
    for (const auto& part : shatter->Parts()) {
        ASSERT_TRUE(part);
        EXPECT_EQ(part->GetNode().Layer(), Engine::Layers::NameToLayer("Shard"));
        EXPECT_EQ(part->GetNode().Parent(), &shatter->GetNode());
        // The pieces come out already free to move, with no explosion called.
        EXPECT_FALSE(part->IsKinematic());
    }
    // Checked last, so that it covers both the instantiation and Create.
    EXPECT_TRUE(log.Errors().empty());
}

} // namespace
