/*
 * Copies node trees with CopyTree and checks what the copy shares with its source, what it owns
 * and which references are redirected into it. Each test builds a source in code, copies it, then
 * reads the components of the copy back. Assets, code-made materials and animator graphs are
 * shared by pointer, while per-renderer material instances stay with the renderer that made them.
 */
#include "engine/animation/animator.h"
#include "engine/animation/animator_graph_loader.h"
#include "engine/app/engine_types.h"
#include "engine/content/asset_database.h"
#include "engine/content/tree_copy.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "test_scene.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Engine::Material;
using Engine::Node;
using Engine::Renderer;

class EngineCopies : public TestSupport::SceneTest {
protected:
    // The engine's component types go into the process-wide registry before a test creates or
    // copies anything.
    EngineCopies() { Engine::RegisterEngineTypes(Engine::TypeRegistry::Shared()); }

    // Content is handed over as text through AddSource, so the root given here is a placeholder.
    Engine::AssetDatabase _assets{"unused"};
};

TEST_F(EngineCopies, ACopiedRendererSharesTheSourcesSharedMaterialsAndMakesItsOwnCopy) {
    _assets.AddSource("materials/bark.json", R"({"type": "Material", "fields": {"shader": "Lit"}})");
    auto* bark = _assets.Load<Material>("materials/bark.json");
    ASSERT_NE(bark, nullptr);
    auto made = std::make_shared<Material>("Leaves");
    Node* source = GetScene().CreateNode("Tree");
    auto* renderer = source->AddComponent<Renderer>();
    // Slot 0: the asset; slot 1: a material made in code, which only the renderers using it keep alive.
    renderer->SetSharedMaterials({std::shared_ptr<Material>(), made});
    // This fills slot 0 and leaves slot 1 alone, so it has to follow the call that sets the whole
    // list; the other way round the list's empty first entry would replace bark.
    renderer->SetSharedMaterial(bark);
    // A weak pointer watches the material without holding it. With the test's own reference
    // dropped on the next line, the renderers are its remaining owners.
    std::weak_ptr<Material> madeAlive = made;
    made.reset();
    renderer->SetMeshName("Pine");
    // Asking for the material, rather than the shared one, gives the source a private instance of
    // slot 0. Red is written into that instance and not into bark.
    Material* sourceOwn = renderer->GetMaterial();
    sourceOwn->SetColor("_Color", Engine::ColorRGBA::Red());

    Node* copy = Engine::CopyTree(*source, GetScene());
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<Renderer>();
    EXPECT_EQ(copied->MeshName(), "Pine");
    ASSERT_EQ(copied->MaterialCount(), 2u);
    EXPECT_EQ(copied->GetSharedMaterials()[0], bark) << "the shared asset, not the source's own copy";
    // The copy starts without an instance even though the source already has one.
    EXPECT_FALSE(copied->HasInstance(0));
    EXPECT_EQ(copied->GetSharedMaterials()[1], madeAlive.lock().get());

    GetScene().Destroy(source);
    // Destroy is deferred, so without the flush the source could still be the one holding the
    // material and the next check would prove nothing.
    GetScene().FlushDestroyed();
    ASSERT_FALSE(madeAlive.expired()) << "the copy keeps the code-made material it shares alive";
    EXPECT_EQ(copied->GetSharedMaterials()[1]->Name(), "Leaves");
    // The copy makes its own instance at this point, from bark, as the name shows.
    Material* own = copied->GetMaterial();
    EXPECT_NE(own, bark);
    EXPECT_EQ(own->Name(), "bark (Instance)");
    EXPECT_NE(own->Color(), Engine::ColorRGBA::Red())
        << "what the source wrote into its own copy stays there";
}

TEST_F(EngineCopies, CopiesReproduceParticlesTextsSlidersRectanglesAndAnimatorGraphs) {
    Node* source = GetScene().CreateNode("Marker");
    auto* particles = source->AddComponent<Engine::ParticleSystem>();
    particles->SetDuration(0.75f);
    particles->SetLoop(false);
    particles->SetStartColor(Engine::ColorRGBA::Blue());
    particles->SetStartLifetime(0.5f);
    auto* text = source->AddComponent<Engine::Text>();
    text->SetText("<color=#FF0000>3</color> left");
    text->SetFontSize(32);
    Node* fill = source->CreateChild("Fill");
    auto* fillRect = &Engine::RectTransform::Of(*fill);
    fillRect->Place({0, 0}, {0, 1}, {7, -3}, {20, 0});
    auto* slider = source->AddComponent<Engine::Slider>();
    // The maximum is raised before the value is set, because the slider clamps its value to its
    // bounds and a 4 under a lower maximum would be cut down.
    slider->SetMaxValue(10);
    slider->SetValue(4);
    slider->SetFillRect(fillRect);
    // The graph is parsed directly and not loaded from the asset database, so the copy has no
    // asset path to find it by and must take the pointer itself.
    const auto graph = Engine::AnimatorGraphLoader().Parse(
        R"({"layers": [{"name": "Base", "states": [{"name": "Pulse", "loop": true}]}]})",
        "graphs/pulse.json");
    ASSERT_TRUE(graph);
    auto* animator = source->AddComponent<Engine::Animator>(graph.graph);
    animator->SetSpeed(2);

    Node* copy = Engine::CopyTree(*source, GetScene());
    ASSERT_NE(copy, nullptr);
    auto* copiedParticles = copy->GetComponent<Engine::ParticleSystem>();
    EXPECT_EQ(copiedParticles->Duration(), 0.75f);
    EXPECT_FALSE(copiedParticles->Loop());
    EXPECT_EQ(copiedParticles->StartColor(), Engine::ColorRGBA::Blue());
    EXPECT_EQ(copiedParticles->StartLifetime(), 0.5f);
    EXPECT_TRUE(copiedParticles->IsPlaying()) << "plays on awake like any new system";
    // Comparing the text without its markup also shows that the copy parses the tags again or
    // carries the result over.
    EXPECT_EQ(copy->GetComponent<Engine::Text>()->PlainText(), "3 left");
    EXPECT_EQ(copy->GetComponent<Engine::Text>()->FontSize(), 32);

    auto* copiedSlider = copy->GetComponent<Engine::Slider>();
    EXPECT_EQ(copiedSlider->Value(), 4.0f);
    EXPECT_EQ(copiedSlider->MaxValue(), 10.0f);
    auto* copiedFill = copy->Find("Fill")->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(copiedSlider->FillRect(), copiedFill) << "the reference points into the copy";
    // The rectangle is compared with the source's live values and not with the literals passed to
    // Place.
    EXPECT_EQ(copiedFill->AnchorMax(), fillRect->AnchorMax());
    EXPECT_EQ(copiedFill->SizeDelta(), fillRect->SizeDelta());
    EXPECT_EQ(copiedFill->AnchoredPosition(), fillRect->AnchoredPosition());
    EXPECT_EQ(copy->Find("Fill")->LocalPosition(), fill->LocalPosition());

    auto* copiedAnimator = copy->GetComponent<Engine::Animator>();
    EXPECT_EQ(copiedAnimator->Graph(), graph.graph) << "a graph set in code is shared by the copy";
    EXPECT_EQ(copiedAnimator->Speed(), 2.0f);
    // The first state listed is the entry state, and the copy is already in it before a frame has
    // run.
    EXPECT_TRUE(copiedAnimator->GetCurrentAnimatorStateInfo(0).IsName("Pulse"));
}

TEST_F(EngineCopies, AMovedCopyOfARectangleKeepsItsNewPlace) {
    Node* marker = GetScene().CreateNodeForBuild("Marker");
    Engine::RectTransform::Of(*marker).SetSizeDelta({40, 40});
    // The null parent makes the copy a root, and the position and rotation given here replace
    // those of the marker.
    Node* copy = Engine::CopyTree(*marker, GetScene(), nullptr, {300, 500, 0}, Engine::Quat::Identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Position(), (Engine::Vec3{300, 500, 0}));
    // The rectangle must agree with the node's new position; if it kept the marker's old anchored
    // position, the next layout could pull the copy back. With no parent both read 300, 500.
    EXPECT_EQ(copy->GetComponent<Engine::RectTransform>()->AnchoredPosition(), (Engine::Vec2{300, 500}));
    EXPECT_EQ(copy->GetComponent<Engine::RectTransform>()->SizeDelta(), (Engine::Vec2{40, 40}));
}

} // namespace
