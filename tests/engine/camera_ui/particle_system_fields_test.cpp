/*
 * Sets values on a particle system, copies its node with CopyTree and reads the values back from
 * the copy. The engine types are registered before the copy is made.
 */
#include "engine/app/engine_types.h"
#include "engine/content/tree_copy.h"
#include "engine/content/type_registry.h"
#include "engine/render/particle_system.h"

#include "test_scene.h"

#include <gtest/gtest.h>

namespace {

using ParticleSystemFields = TestSupport::SceneTest;

// Pooled effects are copies of designer templates, so every designer value of an emitter must survive a
// tree copy.
TEST_F(ParticleSystemFields, ACopyCarriesEveryDesignerValue) {
    Engine::RegisterEngineTypes(Engine::TypeRegistry::Shared());
    Engine::Node* source = GetScene().CreateNodeForBuild("Burst");
    auto* system = source->AddComponent<Engine::ParticleSystem>();
    system->SetDuration(0.75f);
    system->SetLoop(false);
    system->SetPlayOnAwake(false);
    system->SetUseUnscaledTime(true);
    // These fractions are exact in binary floating point, so the copied colour can be compared for
    // equality.
    system->SetStartColor({0.25f, 0.5f, 0.75f, 1.0f});
    system->SetStartLifetime(1.5f);

    Engine::Node* copy = Engine::CopyTree(*source, GetScene());
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<Engine::ParticleSystem>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FLOAT_EQ(copied->Duration(), 0.75f);
    EXPECT_FALSE(copied->Loop());
    EXPECT_FALSE(copied->PlayOnAwake());
    // The play-on-awake flag has to reach the copy before it is enabled; if it came later, the
    // copy could already be playing.
    EXPECT_FALSE(copied->IsPlaying()) << "not played on enable";
    EXPECT_TRUE(copied->UseUnscaledTime());
    EXPECT_EQ(copied->StartColor(), (Engine::ColorRGBA{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_FLOAT_EQ(copied->StartLifetime(), 1.5f);
}

} // namespace
