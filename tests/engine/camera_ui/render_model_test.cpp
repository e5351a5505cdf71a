/*
 * Checks the data that describes how a scene looks: materials, fog and sky, lights, outlines and
 * the playback state of particle systems. The material tests follow what is shared between
 * renderers and what becomes a renderer's own copy. The particle tests advance the scene in fixed
 * steps and compare playback time and state with sums done by hand. The last tests load the look
 * settings from JSON held in memory, both good and bad, and apply the good ones to the scene.
 */
#include "camera_ui_test.h"
#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_settings_asset.h"
#include "engine/render/render_types.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "log_capture.h"

#include <memory>

namespace {

using Engine::ColorRGBA;
using Engine::Material;
using Engine::Node;
using Engine::ParticleSystem;
using Engine::Renderer;

class RenderModel : public TestSupport::CameraUiTest {};

TEST_F(RenderModel, OwnMaterialCopiesLeaveTheSharedMaterialAlone) {
    auto bark = std::make_shared<Material>("Bark", "Lit");
    bark->SetColor("_AlbedoColor", {0.4f, 0.3f, 0.2f, 1});
    bark->SetFloat("_Glossiness", 0.25f);
    Renderer* first = GetScene().CreateNode("Tree1")->AddComponent<Renderer>();
    Renderer* second = GetScene().CreateNode("Tree2")->AddComponent<Renderer>();
    first->SetSharedMaterial(bark);
    second->SetSharedMaterial(bark);

    // The first request copies the shared material and puts the copy in the renderer's slot. Later
    // requests return the same copy, so code that changes it repeatedly does not pile up
    // instances.
    Material* own = first->GetMaterial();
    ASSERT_NE(own, bark.get());
    EXPECT_EQ(own->Name(), "Bark (Instance)");
    EXPECT_EQ(own->ShaderName(), "Lit");
    EXPECT_EQ(own->GetFloat("_Glossiness"), 0.25f) << "the copy starts with the shared values";
    EXPECT_EQ(first->GetMaterial(), own) << "one copy per renderer, kept";
    EXPECT_EQ(first->GetSharedMaterial(), own) << "the renderer draws with its copy from then on";

    // Writes through the property's id and reads back by name below, so both must reach the same
    // value.
    own->SetColor(Material::PropertyToId("_AlbedoColor"), {0.4f, 0.3f, 0.2f, 0.5f});
    own->SetRenderQueue(3001);
    EXPECT_EQ(bark->GetColor("_AlbedoColor").a, 1.0f);
    EXPECT_EQ(bark->RenderQueue(), Material::GeometryQueue);
    EXPECT_EQ(second->GetSharedMaterial(), bark.get());
    EXPECT_EQ(own->GetColor("_AlbedoColor").a, 0.5f);

    // Changed after the copy was made: the other renderer still points at the shared material and
    // sees red, while the copy took its values once and keeps them.
    bark->SetColor("_AlbedoColor", ColorRGBA::Red());
    EXPECT_EQ(second->GetSharedMaterial()->GetColor("_AlbedoColor"), ColorRGBA::Red())
        << "shared users see it";
    EXPECT_NE(own->GetColor("_AlbedoColor"), ColorRGBA::Red()) << "the copy does not";

    // The renderer drops its copy here, so `own` must not be used from this point on.
    first->SetSharedMaterial(bark);
    EXPECT_FALSE(first->HasInstance(0)) << "setting a shared material replaces the copy";
    EXPECT_EQ(first->GetSharedMaterial(), bark.get());
}

TEST_F(RenderModel, MaterialPropertiesByNameAndMissingValues) {
    Material material("Body");
    EXPECT_FALSE(material.HasColor("_Color"));
    // Reading a property that was never set gives a default value, not an error. Callers who need
    // to know the difference have to ask with HasColor.
    EXPECT_EQ(material.GetColor("_Color"), ColorRGBA{});
    EXPECT_EQ(material.GetFloat("_Missing"), 0.0f);
    // The overload without a name writes _Color, which the lookup by hashed name then finds.
    // Setting the emission colour later must not change it.
    material.SetColor(ColorRGBA::Blue());
    EXPECT_EQ(material.GetColor(Engine::HashName("_Color")), ColorRGBA::Blue())
        << "the main colour is _Color";
    material.SetColor("_EmissionColor", ColorRGBA::Green());
    EXPECT_EQ(material.Color(), ColorRGBA::Blue());

    Renderer* renderer = GetScene().CreateNode("Racer")->AddComponent<Renderer>();
    EXPECT_EQ(renderer->GetMaterial(), nullptr) << "no material, no copy";
    // The empty slot in the middle shows that copying keeps the slot positions: B stays at index 2
    // and does not move up to fill the gap.
    renderer->SetSharedMaterials({std::make_shared<Material>("A"), nullptr, std::make_shared<Material>("B")});
    const auto own = renderer->GetMaterials();
    ASSERT_EQ(own.size(), 3u);
    EXPECT_EQ(own[0]->Name(), "A (Instance)");
    EXPECT_EQ(own[1], nullptr) << "an empty slot stays empty";
    EXPECT_EQ(own[2]->Name(), "B (Instance)");
}

TEST_F(RenderModel, SceneLookLightsAndOutlines) {
    auto& settings = GetScene().Service<Engine::RenderSettings>();
    settings.SetFog(true);
    // The bytes become fractions of 255, so the green value 102 reads as 0.4.
    settings.SetFogColor(Engine::ColorRGBA8{51, 102, 153, 255}.ToColor());
    settings.SetFogStartDistance(10);
    settings.SetFogEndDistance(80);
    settings.SetSkybox(std::make_shared<Material>("Sky Dusk", "Skybox"));
    EXPECT_EQ(settings.SkyboxName(), "Sky Dusk");
    EXPECT_FLOAT_EQ(settings.FogColor().g, 0.4f);
    EXPECT_EQ(&GetScene().Service<Engine::RenderSettings>(), &settings) << "one per scene";

    Engine::Light* light = GetScene().CreateNode("Sun")->AddComponent<Engine::Light>();
    // A negative intensity is stored as zero.
    light->SetIntensity(-1);
    EXPECT_EQ(light->Intensity(), 0.0f);

    Node* tree = GetScene().CreateNode("Tree");
    Renderer* trunk = tree->AddComponent<Renderer>();
    Engine::Outline* outline = tree->AddComponent<Engine::Outline>();
    // Targets are collected while the outline is off, and only enabling it shows them. The three
    // calls leave one target, since the repeated renderer and slot and the null are both dropped.
    outline->SetEnabled(false);
    outline->AddTarget(trunk, 0);
    outline->AddTarget(trunk, 0);
    outline->AddTarget(nullptr);
    EXPECT_EQ(outline->Targets().size(), 1u);
    EXPECT_FALSE(outline->IsShown());
    outline->SetEnabled(true);
    EXPECT_TRUE(outline->IsShown());
    // Destroys the renderer component and keeps the tree node, so the outline beside it is still
    // there and has to drop the target by itself.
    GetScene().Destroy(trunk);
    GetScene().FlushDestroyed();
    EXPECT_TRUE(outline->Targets().empty()) << "a destroyed renderer is no target";
}

class Particles : public TestSupport::CameraUiTest {
protected:
    // Makes a system with a cycle of one second and particles that live half a second. The
    // settings go in between creating the node for build and completing the build, so they are in
    // place when the system starts to play by itself.
    ParticleSystem* MakeSystem(Node* parent = nullptr, bool loop = false) {
        Node* node = GetScene().CreateNodeForBuild("Effect", parent);
        ParticleSystem* system = node->AddComponent<ParticleSystem>();
        system->SetDuration(1.0f);
        system->SetLoop(loop);
        system->SetStartLifetime(0.5f);
        GetScene().CompleteBuild(node);
        return system;
    }
};

TEST_F(Particles, NonLoopingSystemPlaysItsDurationAndStopsAtTheEnd) {
    ParticleSystem* system = MakeSystem();
    EXPECT_TRUE(system->IsPlaying()) << "play on awake";
    // Ten steps of 0.05 make 0.5, half the cycle. The next ten reach the end, where the time must
    // be exactly the duration, with no rounding left over from the steps.
    Frames(10, 0.05f);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_NEAR(system->Time(), 0.5f, 1e-4f);
    Frames(10, 0.05f);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_TRUE(system->IsStopped());
    EXPECT_EQ(system->Time(), 1.0f);
    EXPECT_TRUE(system->IsAlive()) << "the last particles live on for their lifetime";
    // Another half second is the lifetime of particles born at the very end, so none can be left
    // after it.
    Frames(10, 0.05f);
    EXPECT_FALSE(system->IsAlive());

    system->Play();
    EXPECT_EQ(system->Time(), 0.0f) << "a stopped system plays from the start";
    EXPECT_TRUE(system->IsPlaying());
}

TEST_F(Particles, LoopingSystemWrapsAndTimeCanBeRewound) {
    ParticleSystem* system = MakeSystem(nullptr, true);
    // 25 steps of 0.05 make 1.25 seconds, which is one full cycle and 0.25 into the next.
    Frames(25, 0.05f);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_NEAR(system->Time(), 0.25f, 1e-3f);
    system->SetTime(0.0f);
    EXPECT_TRUE(system->IsPlaying()) << "rewinding keeps playing";
    Frame(0.05f);
    EXPECT_NEAR(system->Time(), 0.05f, 1e-4f);
    // Only playback wraps. A time set by hand is limited to the cycle, even on a looping system,
    // so 7 becomes 1.
    system->SetTime(7.0f);
    EXPECT_EQ(system->Time(), 1.0f) << "clamped to the duration";
}

TEST_F(Particles, StopClearAndChildren) {
    Node* root = GetScene().CreateNode("Burst");
    ParticleSystem* parent = root->AddComponent<ParticleSystem>();
    parent->SetPlayOnAwake(false);
    ParticleSystem* child = MakeSystem(root);
    ParticleSystem* hidden = MakeSystem(root);
    // Stopped first because it began to play by itself; otherwise the parent's Play would have
    // nothing to show.
    child->Stop();
    hidden->GetNode().SetActive(false);

    parent->Play();
    EXPECT_TRUE(parent->IsPlaying());
    EXPECT_TRUE(child->IsPlaying()) << "with children";
    EXPECT_FALSE(hidden->IsPlaying()) << "inactive systems do not play";

    // The first argument includes the children and the second clears the particles. Here the
    // children stop but keep their particles, until Clear removes them.
    parent->Stop(true, false);
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_TRUE(child->IsAlive());
    parent->Clear();
    EXPECT_FALSE(child->IsAlive());

    parent->Play(false);
    EXPECT_TRUE(parent->IsPlaying());
    EXPECT_FALSE(child->IsPlaying()) << "without children";
    // The reverse of the call above: this system alone, with its particles cleared at once.
    parent->Stop(false, true);
    EXPECT_FALSE(parent->IsAlive());

    child->Play();
    // Moves the time to 0.2, so that the zero after reactivating shows a real restart.
    Frames(4, 0.05f);
    child->GetNode().SetActive(false);
    EXPECT_TRUE(child->IsStopped()) << "deactivating stops and clears";
    EXPECT_FALSE(child->IsAlive());
    child->GetNode().SetActive(true);
    EXPECT_TRUE(child->IsPlaying()) << "reactivating plays on awake again";
    EXPECT_EQ(child->Time(), 0.0f);
}

TEST_F(Particles, TimeScaleSimulateAndPause) {
    ParticleSystem* scaled = MakeSystem();
    ParticleSystem* unscaled = MakeSystem();
    unscaled->SetUseUnscaledTime(true);
    // Four steps of 0.05 are 0.2 seconds. At half speed the scaled system sees 0.1, while the
    // unscaled one still sees 0.2.
    GetScene().GetClock().SetTimeScale(0.5f);
    Frames(4, 0.05f);
    EXPECT_NEAR(scaled->Time(), 0.1f, 1e-4f);
    EXPECT_NEAR(unscaled->Time(), 0.2f, 1e-4f);

    scaled->Pause();
    Frames(4, 0.05f);
    EXPECT_NEAR(scaled->Time(), 0.1f, 1e-4f);
    EXPECT_TRUE(scaled->IsPaused());
    scaled->Play();
    EXPECT_NEAR(scaled->Time(), 0.1f, 1e-4f) << "a paused system resumes where it was";

    // By default Simulate starts the cycle afresh: the time becomes 0.75, not 0.1 + 0.75, and the
    // system is left paused there.
    scaled->Simulate(0.75f);
    EXPECT_NEAR(scaled->Time(), 0.75f, 1e-4f);
    EXPECT_TRUE(scaled->IsPaused());
    // The last argument turns the restart off, so 0.5 is added to 0.75. The sum of 1.25 is past
    // the one-second cycle.
    scaled->Simulate(0.5f, true, false);
    EXPECT_TRUE(scaled->IsStopped()) << "fast-forwarding past the end of a non-looping cycle stops it";
}

} // namespace

namespace {

// Uses a registry of its own rather than the shared one. `_registry` stands before `_assets`
// because members are built in order and the database is given the registry when it is made. The
// sky material is held in memory.
class RenderSettingsContent : public TestSupport::CameraUiTest {
protected:
    RenderSettingsContent() {
        Engine::RegisterRenderTypes(_registry);
        _assets.AddSource("materials/sky_forest.json",
                          R"({"type": "Material", "fields": {"shader": "Skybox"}})");
    }
    Engine::TypeRegistry _registry;
    Engine::AssetDatabase _assets{"unused", _registry};
};

TEST_F(RenderSettingsContent, ASettingsAssetSetsTheFogAndTheSkyFromContent) {
    _assets.AddSource("settings/look.json", R"({"type": "RenderSettings", "fields": {"fog": true,
        "fogMode": "ExponentialSquared", "fogStartDistance": 20, "fogEndDistance": 120,
        "skybox": "materials/sky_forest.json"}})");
    auto* look = _assets.Load<Engine::RenderSettingsAsset>("settings/look.json");
    ASSERT_NE(look, nullptr);
    look->Apply(GetScene());
    const auto& settings = GetScene().Service<Engine::RenderSettings>();
    EXPECT_TRUE(settings.Fog());
    EXPECT_EQ(settings.GetFogMode(), Engine::FogMode::ExponentialSquared);
    EXPECT_FLOAT_EQ(settings.FogStartDistance(), 20.0f);
    EXPECT_FLOAT_EQ(settings.FogEndDistance(), 120.0f);
    // Loading the same path again gives the same material, so the sky in the scene and the loaded
    // asset are one object. Its name is the file name without folder or extension.
    EXPECT_EQ(settings.Skybox(), _assets.Load<Engine::Material>("materials/sky_forest.json"));
    EXPECT_EQ(settings.SkyboxName(), "sky_forest");
}

TEST_F(RenderSettingsContent, BadLookSettingsFailTheLoad) {
    // Each error is the beginning of the expected message. The first two stop after the field's
    // path, so the wording behind it may change freely.
    const struct {
        const char* fields;
        const char* error;
    } cases[] = {
        {R"({"fogMode": "Thick"})", "settings/look.json: /fields/fogMode: "},
        {R"({"skybox": "materials/none.json"})", "settings/look.json: /fields/skybox: "},
        {R"({"fogStartDistance": 50, "fogEndDistance": 10})",
         "settings/look.json: /fields: fogEndDistance is nearer than fogStartDistance"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        // Each case has a fresh database, because all of them use the same path and an earlier
        // case must not affect a later one.
        Engine::AssetDatabase assets("unused", _registry);
        assets.AddSource("settings/look.json",
                         std::string(R"({"type": "RenderSettings", "fields": )") + c.fields + "}");
        TestSupport::LogCapture log;
        EXPECT_EQ(assets.Load("settings/look.json"), nullptr);
        // Asserted rather than expected, since the next line reads the first entry.
        ASSERT_EQ(log.Errors().size(), 1u);
        // rfind with position 0 can match only at the start, so this asks whether the message
        // begins with the expected text.
        EXPECT_EQ(log.Errors()[0].rfind(c.error, 0), 0u) << log.Errors()[0];
    }
}

} // namespace
