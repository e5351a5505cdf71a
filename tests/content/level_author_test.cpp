/*
 * Tests the path from a level description to a playable level template. A description is added as
 * JSON text, loaded as a LevelDescription and written out by LevelAuthor; the text is then
 * compared directly or loaded back as a prefab and inspected node by node. One test does the same
 * for the shipped content, comparing templates and navigation bakes with what their descriptions
 * produce now. The parameterised cases at the end cover descriptions that must be refused at load.
 */
#include "log_capture.h"
#include "shipped_content.h"
#include "test_scene.h"

#include "apps/lumberlane/author/level_author.h"
#include "apps/lumberlane/author/level_bake.h"
#include "engine/content/prefab.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/scene/layers.h"
#include "game/level/level_description.h"
#include "game/level/level_info.h"
#include "game/obstacles/obstacle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Level::LevelDescription;
using Lumberlane::LevelAuthor;

// A short course: two stretches, birches and pines for the player, a mix with a tree that is never drawn
// for the rivals.
std::string Course(int seed) {
    // The numbers here fix the expectations below: 3 + 4 = 7 rows, the first at z 10 and the last
    // at 10 + 6 * 8 = 58, with the finish at 58 + 6 = 64. The raw string is split in two so that
    // the seed, the one varying part, can be put in.
    return R"({"type": "LevelDescription", "fields": {
        "level": "levels/forest_course.json", "rootName": "TestCourse", "difficult": "Normal", "type": "Bonus",
        "waitForPlayer": true, "enemiesBehaviours": ["patterns/rival_easy.json", "patterns/rival_steady.json"],
        "seed": )" +
           std::to_string(seed) + R"(, "firstRow": 10, "rowSpacing": 8, "finishGap": 6,
        "stretches": [
          {"rows": 3, "playerTrees": [{"tree": {"prefab": "prefabs/trees/birch_tree.json"}, "weight": 1}],
           "rivalTrees": [{"tree": {"prefab": "prefabs/trees/pine_tree.json"}, "weight": 1},
                          {"tree": {"prefab": "prefabs/trees/oak_tree.json"}, "weight": 0}]},
          {"rows": 4, "playerTrees": [{"tree": {"prefab": "prefabs/trees/birch_tree.json"}, "weight": 1},
                                      {"tree": {"prefab": "prefabs/trees/pine_tree.json"}, "weight": 1}],
           "rivalTrees": [{"tree": {"prefab": "prefabs/trees/sapling_tree.json"}, "weight": 1},
                          {"tree": {"prefab": "prefabs/trees/pine_tree.json"}, "weight": 1}]}]}})";
}

// Fixture that turns description text into template text. gtest builds a new fixture object for
// each test, so each starts with its own _content and adds the sources it needs.
class LevelAuthoring : public TestSupport::SceneTest {
protected:
    // The template text a description writes, the trees named by their prefab files.
    std::string Write(const std::string& descriptionPath, const std::string& text) {
        _content.assets.AddSource(descriptionPath, text);
        const auto* description = _content.assets.Load<LevelDescription>(descriptionPath);
        // EXPECT with an early return, because gtest's ASSERT macros work only in functions
        // returning void. The empty string lets the caller go on to fail its own checks.
        EXPECT_NE(description, nullptr);
        if (description == nullptr) {
            return {};
        }
        // LevelAuthor gets tree objects and asks this callback for the name to write. A tree that
        // did not come from a prefab gives an empty name.
        return LevelAuthor::Write(*description, [&](const Gameplay::Obstacles::Obstacle& tree) {
            const Engine::Prefab* prefab = _content.assets.PrefabOf(tree.GetNode());
            return prefab != nullptr ? prefab->Path() : std::string();
        });
    }

    TestSupport::ShippedContent _content;
};

TEST_F(LevelAuthoring, EveryShippedLevelIsWhatItsDescriptionWritesToday) {
    std::vector<std::string> problems;
    const auto levels = Lumberlane::AuthorLevels(TestSupport::ShippedContent::Folder(),
                                                 Engine::TypeRegistry::Shared(), problems);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list. The same holds for the stale lists below.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_TRUE(Lumberlane::StaleLevels(levels).empty()) << Lumberlane::StaleLevels(levels).front();
    // And every template's navigation bake is what the template bakes today.
    const auto bakes = Lumberlane::BakeLevels(TestSupport::ShippedContent::Folder(),
                                              Engine::TypeRegistry::Shared(), levels, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(bakes.size(), levels.size());
    EXPECT_TRUE(Lumberlane::StaleBakes(bakes).empty()) << Lumberlane::StaleBakes(bakes).front();

    // The two sets are compared whole, so both a template without a description and a description
    // without a template fail. A set also removes the dependence on directory order, which the
    // standard leaves unspecified.
    std::set<std::string> described;
    for (const auto& level : levels) {
        described.insert(level.level);
    }
    std::set<std::string> shipped;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(TestSupport::ShippedContent::Folder()) / "levels")) {
        shipped.insert("levels/" + entry.path().filename().string());
    }
    EXPECT_EQ(described, shipped) << "every level template is written from a description";
    // Keeps the comparison above from passing on two empty or nearly empty sets.
    EXPECT_GE(shipped.size(), 15u);
}

TEST_F(LevelAuthoring, AWrittenLevelHasTheLanesRowsAndFinishOfItsDescription) {
    const std::string text = Write("level_descriptions/course.json", Course(7));
    // The second copy is loaded under another path, so the text may depend on the description's
    // fields and seed but not on its file name.
    EXPECT_EQ(Write("level_descriptions/course_again.json", Course(7)), text)
        << "the same description, the same text";
    _content.assets.AddSource("levels/forest_course.json", text);
    // The template names its bake, which `author` makes once the template is written.
    _content.assets.AddSource("navigation/forest_course.json", Lumberlane::PlaceholderBakeText());
    // Must exist before the load, so that the errors it logs are there for the failure message.
    TestSupport::LogCapture log;
    Engine::Prefab* prefab = _content.assets.LoadPrefab("levels/forest_course.json");
    ASSERT_NE(prefab, nullptr) << (log.Errors().empty() ? "" : log.Errors().front());
    Engine::Node* root = prefab->Root();
    const auto* info = root->GetComponent<Level::LevelInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Difficult(), Level::LevelDifficult::Normal);
    EXPECT_EQ(info->Type(), Level::LevelType::Bonus);
    EXPECT_TRUE(info->WaitForPlayer());
    ASSERT_EQ(info->EnemiesBehaviours().size(), 2u);
    EXPECT_EQ(info->EnemiesBehaviours()[1]->Path(), "patterns/rival_steady.json");
    ASSERT_EQ(info->SpawnPoints().size(), 3u);
    EXPECT_EQ(info->SpawnPoints()[0].Get(), root->Find("Spawns/Lane1"))
        << "the player starts in the middle lane";
    // Rows at 10, 18, ... 58; the finish 6 beyond the last.
    EXPECT_FLOAT_EQ(info->FinishPoint()->Position().z, 64.0f);
    EXPECT_FLOAT_EQ(info->FinishTrigger()->GetNode().Position().z, 64.0f);
    EXPECT_GT(root->Find("Rafts")->Position().z, 64.0f);

    const Engine::Node* trees = root->Find("Trees");
    ASSERT_NE(trees, nullptr);
    // Seven rows of 1 + 2 * 3 = 7 trunks, for one player lane and two rival lanes: 49 in all.
    ASSERT_EQ(trees->ChildCount(), 7u * 7u) << "a trunk for the player and three per rival lane in each row";
    std::map<int, int> playerTreesPerRow;
    for (size_t i = 0; i < trees->ChildCount(); ++i) {
        const Engine::Node& tree = *trees->Child(i);
        const auto* obstacle = tree.GetComponent<Gameplay::Obstacles::Obstacle>();
        ASSERT_NE(obstacle, nullptr) << tree.Name();
        const float z = tree.Position().z;
        // The exact comparison holds because rows sit on small whole numbers, which a float stores
        // exactly: z = 26 gives 16, and 16 mod 8 is 0.
        EXPECT_EQ(std::fmod(z - 10.0f, 8.0f), 0.0f) << tree.Name();
        const bool players = obstacle->BelongsTo() == Gameplay::Obstacles::ObstacleAffiliation::Player;
        // Comparing the two booleans checks both directions: a player's trunk must stand at x 0,
        // and a rival's must not.
        EXPECT_EQ(players, tree.Position().x == 0.0f)
            << tree.Name() << ": only the corridor's trunk is the player's";
        // Adding 0 still creates the row's entry, so a row with rival trunks alone shows up with a
        // count of 0 and fails the loop below.
        playerTreesPerRow[static_cast<int>(z)] += players ? 1 : 0;
        EXPECT_EQ(_content.assets.PrefabOf(tree)->Path() == "prefabs/trees/oak_tree.json", false)
            << tree.Name() << ": a tree of weight 0 is never drawn";
    }
    EXPECT_EQ(playerTreesPerRow.size(), 7u);
    for (const auto& [z, count] : playerTreesPerRow) {
        EXPECT_EQ(count, 1) << "row at " << z;
    }

    // The walls block the navigation mesh built on the ground.
    const Engine::Node* divider = root->Find("Bounds/LeftDivider");
    ASSERT_NE(divider, nullptr);
    EXPECT_EQ(Engine::Layers::Name(divider->Layer()), "Environment");
    const auto* surface = root->GetComponent<Engine::NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    // The masks hold one bit per layer number, so shifting 1 by a node's layer gives the bit to
    // test.
    EXPECT_NE(surface->blockingLayerMask & (1u << divider->Layer()), 0u);
    EXPECT_NE(surface->layerMask & (1u << root->Find("Ground")->Layer()), 0u);
    ASSERT_TRUE(surface->bake.IsSet());
    EXPECT_EQ(surface->bake->Path(), "navigation/forest_course.json");
}

TEST_F(LevelAuthoring, AnotherSeedDrawsOtherTreesOnTheSameRows) {
    const std::string seven = Write("level_descriptions/seven.json", Course(7));
    const std::string eight = Write("level_descriptions/eight.json", Course(8));
    EXPECT_NE(seven, eight);
    // Only the prefab names differ: every line keeps its tree's name and place.
    const auto placesOf = [](const std::string& text) {
        // Cuts each tree's text from its name up to the next closing brace. The prefab name lies
        // outside that stretch, so trees drawn differently still compare equal.
        std::vector<std::string> places;
        for (size_t at = text.find("\"name\": \"Row"); at != std::string::npos;
             at = text.find("\"name\": \"Row", at + 1)) {
            places.push_back(text.substr(at, text.find('}', at) - at));
        }
        return places;
    };
    EXPECT_EQ(placesOf(seven), placesOf(eight));
    // 7 rows of 7 trunks. Without this count, two empty lists would also pass as equal.
    EXPECT_EQ(placesOf(seven).size(), 49u);
}

// One refused description: name serves as both file name and test name, so it must be unique and
// made of letters, digits and underscores; fields is pasted between the braces of the JSON
// "fields" object; problem is text the logged error must contain.
struct BadDescription {
    const char* name;
    const char* fields;
    const char* problem;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one LevelAuthoring already has.
class BadDescriptions : public LevelAuthoring, public ::testing::WithParamInterface<BadDescription> {};

TEST_P(BadDescriptions, FailTheLoadNamingTheField) {
    const BadDescription& bad = GetParam();
    const std::string path = std::string("level_descriptions/") + bad.name + ".json";
    _content.assets.AddSource(path,
                              std::string(R"({"type": "LevelDescription", "fields": {)") + bad.fields + "}}");
    TestSupport::LogCapture log;
    EXPECT_EQ(_content.assets.Load<LevelDescription>(path), nullptr);
    // Exactly one error is expected, so a bad field may not set off follow-up messages. ASSERT
    // stops the test before Errors()[0] is read from an empty list.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(bad.problem), std::string::npos) << log.Errors()[0];
}

// The first two cases also have empty stretches, yet they expect a single error about the absent
// field, so that one has to be reported alone. The closing lambda names each test after its case,
// for example Cases/BadDescriptions.FailTheLoadNamingTheField/no_level, in place of a bare index.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDescriptions,
    ::testing::Values(
        BadDescription{"no_level", R"("rootName": "A", "stretches": [])", "/fields/level"},
        BadDescription{"no_root", R"("level": "levels/a.json", "stretches": [])", "/fields/rootName"},
        BadDescription{"no_rows", R"("level": "levels/a.json", "rootName": "A", "stretches": [])",
                       "/fields/stretches: a course needs at least one stretch"},
        BadDescription{"weightless",
                       R"("level": "levels/a.json", "rootName": "A", "stretches": [{"rows": 2,
                          "playerTrees": [{"tree": {"prefab": "prefabs/trees/birch_tree.json"}, "weight": 0}],
                          "rivalTrees": [{"tree": {"prefab": "prefabs/trees/birch_tree.json"}}]}])",
                       "/fields/stretches/0/playerTrees: needs at least one tree with a weight above 0"},
        BadDescription{"unknown_tree",
                       R"("level": "levels/a.json", "rootName": "A", "stretches": [{"rows": 2,
                          "playerTrees": [{"tree": {"prefab": "prefabs/trees/palm_tree.json"}}],
                          "rivalTrees": [{"tree": {"prefab": "prefabs/trees/birch_tree.json"}}]}])",
                       "palm_tree.json"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
