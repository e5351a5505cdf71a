/*
 * Checks how location and level content resolves when it is loaded through the asset database. One
 * test reads the shipped forest location and compares its template with a live copy, one feeds in
 * a location with a missing level and expects the load to fail, and one composes a small scene
 * around a LevelsManager. The inline JSON is registered under asset paths first, since the
 * documents refer to one another by those paths. The checks then compare pointers, so each
 * reference must lead to the same loaded object.
 */
#include "log_capture.h"
#include "shipped_content.h"
#include "test_scene.h"

#include "engine/app/engine_types.h"
#include "engine/content/asset_database.h"
#include "engine/content/container.h"
#include "engine/content/content_validator.h"
#include "game/level/level_types.h"
#include "game/level/levels_manager.h"
#include "game/level/levels_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Level::LevelInfo;
using Level::LevelsManager;
using Level::LevelsSet;

// The least a level needs: a start, a finish ahead of it crossed by its trigger, a raft, the finish
// camera's point and a spawn point.
constexpr const char* kCourse = R"({"nodes": [{"name": "Course",
    "components": [{"type": "LevelInfo", "fields": {"type": "Boss", "startPoint": "Course/Start",
        "finishPoint": "Course/Finish", "finishTrigger": "Course/Finish", "raft": "Course/Raft",
        "cameraFinishPoint": "Course/Raft", "spawnPoints": ["Course/Spawn"]}}],
    "children": [{"name": "Start"}, {"name": "Spawn", "position": [0, 0, -4]}, {"name": "Raft"},
        {"name": "Finish", "position": [0, 0, 50], "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [6, 2, 1]}},
            {"type": "FinishTrigger"}]}]}]})";

// A location with a single level, so the first level of the first location can be nothing but the
// course above.
constexpr const char* kNorth = R"({"type": "LevelsSet", "fields": {"icon": "north",
    "levels": [{"prefab": "levels/course.json"}]}})";

// The order of the sets matters: north comes first and is the current location, and the shipped
// forest is the one after it.
constexpr const char* kScene = R"({"nodes": [{"name": "Levels", "components": [{"type": "LevelsManager",
    "fields": {"settings": {"sets": ["locations/north.json", "locations/forest.json"]}}}]}]})";

// The game's content folder (the whole folder is checked by the content.validate test).
class LevelContent : public TestSupport::SceneTest {
protected:
    TestSupport::ShippedContent _content;
    // Refers into _content, so it must stay declared after it: members are built in declaration
    // order.
    Engine::AssetDatabase& _assets = _content.assets;
};

TEST_F(LevelContent, TheForestLocationReadsItsLookAndItsLevelTemplate) {
    TestSupport::LogCapture log;
    auto* forest = _assets.Load<LevelsSet>("locations/forest.json");
    // A failed load need not have logged anything, and front() on an empty list is undefined,
    // hence the test for empty.
    ASSERT_NE(forest, nullptr) << (log.Errors().empty() ? "" : log.Errors().front());

    EXPECT_EQ(forest->icon, "location_forest");
    EXPECT_EQ(forest->environmentSettings.fogColor.g, 0xC7);
    EXPECT_FLOAT_EQ(forest->environmentSettings.light.intensity, 1.1f);
    EXPECT_FLOAT_EQ(forest->fogSettings.startDistances.max, 30.0f);
    EXPECT_FLOAT_EQ(forest->fogSettings.endDistances.min, 45.0f);
    ASSERT_EQ(forest->levels.size(), 5u);
    Engine::Prefab* template01 = _assets.LoadPrefab("levels/forest_01.json");
    ASSERT_NE(template01, nullptr);
    EXPECT_EQ(forest->levels[0].Get(), template01->RootComponent<LevelInfo>())
        << "a location names the LevelInfo on the template's root";
    const LevelInfo& info = *forest->levels[0];
    EXPECT_EQ(info.SpawnPoints().size(), 3u);
    EXPECT_EQ(info.FinishPoint(), template01->Root()->Find("Finish"));
    EXPECT_EQ(info.Difficult(), Level::LevelDifficult::Easy);

    // Compares the copy with the markers found under its own root. Had a reference still pointed
    // into the template, moving a live level's marker would alter the shared asset.
    Engine::Node* copy = template01->Instantiate(GetScene());
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<LevelInfo>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->StartPoint(), copy->Find("Start")) << "a live copy's markers are its own";
    EXPECT_EQ(copied->CameraFinishPoint(), copy->Find("CameraFinishPoint"));
    ASSERT_EQ(copied->SpawnPoints().size(), 3u);
    // The order of the spawn points is kept as well: index 2 is the third lane.
    EXPECT_EQ(copied->SpawnPoints()[2].Get(), copy->Find("Spawns/Lane2"));
}

TEST_F(LevelContent, ALocationWithAHoleInItsLevelsFailsToLoad) {
    // The hole is the second entry, after a valid one, so the index 1 in the error shows that the
    // entry itself is named and not just the file. One bad entry fails the whole location; the
    // list is not shortened around it.
    _assets.AddSource("locations/holed.json", R"({"type": "LevelsSet", "fields": {
        "levels": [{"prefab": "levels/forest_01.json"}, null]}})");
    TestSupport::LogCapture log;

    EXPECT_EQ(_assets.Load<LevelsSet>("locations/holed.json"), nullptr);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "locations/holed.json: /fields/levels/1: entry 1 has no level template"}));
}

TEST_F(LevelContent, TheComposedManagerResolvesTheFirstLevelOfItsFirstLocation) {
    _assets.AddSource("levels/course.json", kCourse);
    _assets.AddSource("locations/north.json", kNorth);
    _assets.AddSource("scenes/levels.json", kScene);
    ASSERT_TRUE(_assets.LoadScene("scenes/levels.json", GetScene()));
    auto* manager = GetScene().FindComponent<LevelsManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->GetSettings().sets.size(), 2u);

    Engine::Container container;
    container.Bind(*manager);
    // Install is what initializes the bound manager, so the current set, the total and the level
    // below have no meaning before it.
    ASSERT_TRUE(container.Install(GetScene())); // initializes the manager; no store: level 1

    // Loading the path again has to give the object the manager already holds, as the sets are
    // compared by address.
    auto* north = _assets.Load<LevelsSet>("locations/north.json");
    EXPECT_EQ(manager->CurrentSet(), north);
    EXPECT_EQ(manager->NextSet(), _assets.Load<LevelsSet>("locations/forest.json"));
    // One level in north and five in forest.
    EXPECT_EQ(manager->TotalLevels(), 6);
    ASSERT_NE(manager->Info(), nullptr);
    EXPECT_EQ(manager->Info(), north->levels[0].Get());
    // Boss is written in the course's own JSON, so this shows that the field was read from there.
    EXPECT_EQ(manager->Info()->Type(), Level::LevelType::Boss);
}

} // namespace
