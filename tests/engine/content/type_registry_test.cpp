/*
 * Checks the registry that maps names to types: which registrations it accepts, how it derives a
 * name from a type, and what it creates from a name. The tests use local registries instead of the
 * shared one, so counts and lookups start from nothing. The last test fills one with the full set
 * of test types and creates owned objects, an asset and a live component through it.
 */
#include "content_test_types.h"

#include "engine/content/type_registry.h"
#include "engine/scene/scene.h"
#include "log_capture.h"
#include "test_scene.h"

#include <gtest/gtest.h>

namespace {

using TypeRegistryTest = TestSupport::SceneTest;

TEST_F(TypeRegistryTest, NamesAreUniqueAndRegisteringTwiceDoesNothing) {
    Engine::TypeRegistry registry;
    TestSupport::LogCapture log;
    EXPECT_TRUE(registry.Register<ContentTest::Probe>("Probe"));
    // The same type with the same name counts as success but adds nothing, which the count of 1
    // below confirms. Fixtures that register their types for each test depend on this.
    EXPECT_TRUE(registry.Register<ContentTest::Probe>("Probe"));
    EXPECT_FALSE(registry.Register<ContentTest::AllFields>("Probe"));
    // A type has one name: a second one is refused, and Sensor cannot be found afterwards.
    EXPECT_FALSE(registry.Register<ContentTest::Probe>("Sensor"));
    EXPECT_EQ(registry.Count(), 1u);
    EXPECT_EQ(
        log.Errors(),
        (std::vector<std::string>{
            "type registry: the name 'Probe' is taken by ContentTest::Probe; ContentTest::AllFields is not "
            "registered",
            "type registry: ContentTest::Probe is already registered as 'Probe'; 'Sensor' is not added"}));
    EXPECT_EQ(registry.FindByType<ContentTest::Probe>()->name, "Probe");
    EXPECT_EQ(registry.Find("Sensor"), nullptr);
}

TEST_F(TypeRegistryTest, ATypeIsNamedAfterItselfWithoutItsNamespacesUnlessGivenAName) {
    Engine::TypeRegistry registry;
    EXPECT_TRUE(registry.Register<ContentTest::Probe>());
    ASSERT_NE(registry.Find("Probe"), nullptr);
    EXPECT_EQ(registry.Find("Probe")->type, &typeid(ContentTest::Probe));
    EXPECT_TRUE(registry.Register<ContentTest::AllFields>("Everything"));
    // A given name replaces the derived one; it is not kept beside it.
    EXPECT_EQ(registry.Find("AllFields"), nullptr);

    // Only qualifiers before the template arguments are dropped. Engine::Pool<Game::Tree, 3> loses
    // Engine:: but keeps Game::, so cutting at the last "::" in the text would wrongly give Tree,
    // 3>.
    const std::pair<const char*, const char*> names[] = {
        {"Gameplay::Obstacles::Obstacle", "Obstacle"},
        {"Health", "Health"},
        {"Engine::Pool<Game::Tree, 3>", "Pool<Game::Tree, 3>"},
        {"Game::Holder<Engine::Ref<Game::Tree> >", "Holder<Engine::Ref<Game::Tree> >"},
    };
    for (const auto& [qualified, unqualified] : names) {
        EXPECT_EQ(Engine::UnqualifiedName(qualified), unqualified) << qualified;
    }
}

TEST_F(TypeRegistryTest, CreatesByNameAsTheBasesItWasRegisteredUnder) {
    Engine::TypeRegistry registry;
    ContentTest::RegisterTestTypes(registry);
    // The created object lives until the end of this statement, long enough for the cast and the
    // comparison.
    EXPECT_NE(dynamic_cast<ContentTest::Wait*>(registry.Create<ContentTest::Behaviour>("Wait").get()),
              nullptr);
    EXPECT_EQ(registry.Create<ContentTest::Behaviour>("Probe"), nullptr) << "not registered as a Behaviour";
    EXPECT_EQ(registry.Create<ContentTest::Behaviour>("Nope"), nullptr);
    EXPECT_NE(dynamic_cast<ContentTest::Settings*>(registry.Create<Engine::Asset>("Settings").get()),
              nullptr);
    EXPECT_TRUE(registry.Find("Probe")->IsComponent());
    EXPECT_TRUE(registry.Find("Settings")->IsAsset());
    // Registered as a plain record, which is neither of the two kinds above.
    EXPECT_FALSE(registry.Find("Span")->IsComponent());

    // A component made by name joins the scene's update list like one added in code.
    Engine::Node* node = GetScene().CreateNode("Node");
    auto* probe = dynamic_cast<ContentTest::Probe*>(registry.AddComponent(*node, "Probe"));
    ASSERT_NE(probe, nullptr);
    // Created at once, because the node is already live in the scene.
    EXPECT_EQ(probe->creates, 1);
    Frames(2);
    EXPECT_EQ(probe->updates, 2);
    // The name is known to the registry, but an asset cannot be put on a node, so the result is
    // null.
    EXPECT_EQ(registry.AddComponent(*node, "Settings"), nullptr);
}

} // namespace
