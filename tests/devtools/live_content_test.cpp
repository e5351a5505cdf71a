/*
 * Tests how changed content reaches a running game. The watcher is first tried alone on a
 * temporary folder, with the time passed in by hand. The other tests use the LiveGame fixture:
 * they rewrite files in its content copy, hand the changed paths to the reload, and then look at
 * the level, the assets or the animators. Level selection, restart and the rival's win are driven
 * through the fixture's commands.
 */
#include "apps/lumberlane/devtools/content_watcher.h"
#include "apps/lumberlane/devtools/game_commands.h"
#include "apps/lumberlane/devtools/live_reload.h"
#include "live_game.h"

#include "engine/animation/animator.h"
#include "engine/content/asset_database.h"
#include "engine/platform/key_value_store.h"
#include "engine/scene/scene.h"
#include "game/character/enemy.h"
#include "game/character/enemy_behaviour_ai_pattern.h"
#include "game/character/health.h"
#include "game/character/units_controller.h"
#include "game/character/units_progression_calculator.h"
#include "game/composition/load_game.h"
#include "game/level/level_info.h"
#include "game/level/levels_manager.h"
#include "game/level/win_lose_checker.h"
#include "game/obstacles/obstacle.h"
#include "game/states/game_states_manager.h"
#include "log_capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using namespace DevToolsTest;

TEST(ContentWatcher, ReportsAFileOnceItHasBeenQuietAndIgnoresTheSchemas) {
    const fs::path root = FreshFolder("watcher");
    WriteText(root / "levels/a.json", "{}");
    WriteText(root / "settings/b.json", "{}");
    WriteText(root / "schema/x.schema.json", "{}");
    DevTools::ContentWatcher watcher(root, 0.1, 0.0);
    EXPECT_TRUE(watcher.Poll(0.0).empty()) << "stock is taken when the watcher is made";

    WriteText(root / "levels/a.json", R"({"nodes": []})");
    EXPECT_TRUE(watcher.Poll(1.0).empty()) << "just written";
    WriteText(root / "levels/a.json", R"({"nodes": [1]})");
    EXPECT_TRUE(watcher.Poll(1.08).empty()) << "written again: the quiet period starts over";
    // The second write was noticed at 1.08, so at 1.15 only 0.07 of the 0.1 quiet period has
    // passed, although 0.15 has passed since the first. At 1.2 it is 0.12, and the file is
    // reported.
    EXPECT_TRUE(watcher.Poll(1.15).empty());
    EXPECT_EQ(watcher.Poll(1.2), std::vector<std::string>{"levels/a.json"});
    EXPECT_TRUE(watcher.Poll(2.0).empty()) << "reported once";

    WriteText(root / "schema/x.schema.json", R"({"type": 1})");
    WriteText(root / "notes.txt", "not content");
    fs::remove(root / "settings/b.json");
    WriteText(root / "settings/c.json", "{}");
    // This poll only notices the changes and starts their quiet period, so its result is not
    // looked at. The next one, 0.5 later, reports them.
    watcher.Poll(3.0);
    // A removed file and a new one are reported just like an edited one, while the schema and the
    // text file stay out.
    EXPECT_EQ(watcher.Poll(3.5), (std::vector<std::string>{"settings/b.json", "settings/c.json"}));
}

TEST_F(LiveGame, SelectorPlaysAnyLevelOfTheCatalogueAndRestartResetsTheProgression) {
    const auto catalogue = commands->Catalogue();
    // The catalogue is one flat list in which the locations start at entries 0, 5 and 10.
    ASSERT_EQ(catalogue.size(), 15u);
    EXPECT_EQ(catalogue[0].location, "forest");
    EXPECT_EQ(catalogue[0].level, "Forest01");
    EXPECT_EQ(catalogue[5].location, "autumn");
    EXPECT_EQ(catalogue[5].level, "Autumn01");
    EXPECT_EQ(catalogue[10].location, "snow");
    EXPECT_EQ(catalogue[10].level, "Snow01");
    EXPECT_EQ(LevelName(), "Forest01");

    // Both indices count from zero, location first, while LevelNumber counts from one through the
    // whole catalogue: location 2, level 0 is entry 10 and so number 11.
    ASSERT_TRUE(commands->SelectLevel(2, 0));
    Frames(2);
    EXPECT_EQ(LevelName(), "Snow01");
    EXPECT_EQ(commands->Levels()->LevelNumber(), 11);
    EXPECT_EQ(commands->Catalogue().size(), 15u);
    // The snow levels are 0 to 4, so index 5 is refused and the running level stays.
    EXPECT_FALSE(commands->SelectLevel(2, 5));
    EXPECT_EQ(LevelName(), "Snow01");

    ASSERT_TRUE(commands->Restart());
    Frames(2);
    EXPECT_EQ(LevelName(), "Forest01");
    // The progression is stored as text, and the restart must have written the first level's
    // number back, not just loaded that level.
    EXPECT_EQ(game->Store().Get("LevelKey"), std::optional<std::string>("1"));
}

TEST_F(LiveGame, ChangedLevelFileRebuildsTheLevelAndABrokenOneKeepsIt) {
    // The watcher has to exist before the file is rewritten, or it would take the new text as its
    // starting state and report nothing.
    DevTools::ContentWatcher watcher(content, 0.1, 0.0);
    watcher.Poll(0.0);
    // After the rebuild this pointer is only compared, never followed, because the level it points
    // to has been replaced.
    Level::LevelInfo* before = commands->CurrentLevel();
    ASSERT_NE(before, nullptr);
    ASSERT_FALSE(before->WaitForPlayer());
    const std::string original = ReadText(content / "levels/forest_01.json");

    WriteText(content / "levels/forest_01.json",
              Replaced(original, R"("waitForPlayer": false)", R"("waitForPlayer": true)"));
    // Each change takes two polls: the first notices it, and the second, 0.2 later, is past the
    // quiet period of 0.1 and returns the path.
    EXPECT_TRUE(watcher.Poll(1.0).empty());
    const auto changed = watcher.Poll(1.2);
    EXPECT_EQ(changed, std::vector<std::string>{"levels/forest_01.json"});
    reload->Apply(changed);
    Frames(2);

    Level::LevelInfo* rebuilt = commands->CurrentLevel();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, before);
    EXPECT_EQ(LevelName(), "Forest01");
    EXPECT_TRUE(rebuilt->WaitForPlayer());
    EXPECT_EQ(reload->LevelRebuilds(), 1);
    EXPECT_TRUE(reload->Failing().empty());

    // The capture starts after the successful reload, so the count of errors below covers just the
    // broken file.
    TestSupport::LogCapture log;
    // Half of the text is JSON cut off in the middle, which cannot be parsed.
    WriteText(content / "levels/forest_01.json", original.substr(0, original.size() / 2));
    watcher.Poll(2.0);
    reload->Apply(watcher.Poll(2.2));
    // Several frames run after the failure, so an error logged again on each frame would break the
    // count of one below.
    Frames(5);
    ASSERT_EQ(reload->Failing().count("levels/forest_01.json"), 1u);
    const std::string error = reload->Failing().at("levels/forest_01.json");
    EXPECT_NE(error.find("levels/forest_01.json"), std::string::npos) << error;
    EXPECT_NE(error.find("line "), std::string::npos) << error;
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], error);
    EXPECT_EQ(commands->CurrentLevel(), rebuilt) << "the old level keeps playing";
    EXPECT_TRUE(rebuilt->WaitForPlayer());
    EXPECT_EQ(reload->LevelRebuilds(), 1);

    // Put right again, the file loads and its error goes.
    WriteText(content / "levels/forest_01.json", original);
    watcher.Poll(3.0);
    // No frames run between this call and the checks, so the rebuilt level must be in place as
    // soon as Apply returns.
    reload->Apply(watcher.Poll(3.2));
    EXPECT_TRUE(reload->Failing().empty());
    ASSERT_NE(commands->CurrentLevel(), nullptr);
    EXPECT_FALSE(commands->CurrentLevel()->WaitForPlayer());
}

TEST_F(LiveGame, PatternReloadsInPlaceAndATreePrefabRebuildsTheLevel) {
    // The pointer is kept across the reload. The asset must be refilled at the same address, so
    // that whoever holds it sees the new value without a level rebuild.
    auto* pattern =
        game->Assets().Load<Gameplay::Character::EnemyBehaviourAiPattern>("patterns/rival_easy.json");
    ASSERT_TRUE(pattern && !pattern->steps.empty());
    const std::string text = ReadText(content / "patterns/rival_easy.json");
    // Replaced changes the first match only, which is the first step's chance, and steps[0] is
    // what the check reads.
    WriteText(content / "patterns/rival_easy.json",
              Replaced(text, R"("critChance": 0.05)", R"("critChance": 0.5)"));
    reload->Apply({"patterns/rival_easy.json"});
    EXPECT_FLOAT_EQ(pattern->steps[0].critChance, 0.5f);
    EXPECT_EQ(game->Assets().Load<Gameplay::Character::EnemyBehaviourAiPattern>("patterns/rival_easy.json"),
              pattern);
    EXPECT_EQ(reload->LevelRebuilds(), 0);

    Level::LevelInfo* before = commands->CurrentLevel();
    reload->Apply({"scenes/race.json"});
    EXPECT_EQ(commands->CurrentLevel(), before) << "the scene document is read at start only";
    EXPECT_EQ(reload->LevelRebuilds(), 0);

    // The level instanced the birch: its template and the live copy are rebuilt with the new birches.
    const auto maxima = [this] {
        std::map<int, int> counts;
        for (Gameplay::Obstacles::Obstacle* tree : commands->Trees()) {
            ++counts[tree->Health() ? tree->Health()->Max() : -1];
        }
        return counts;
    };
    // Without a birch in the level the checks after the reload would prove nothing. Reading a
    // missing key gives 0, so this fails cleanly when there is none.
    ASSERT_GT(maxima()[6], 0);
    const std::string birch = ReadText(content / "prefabs/trees/birch_tree.json");
    WriteText(content / "prefabs/trees/birch_tree.json", Replaced(birch, R"("max": 6)", R"("max": 9)"));
    reload->Apply({"prefabs/trees/birch_tree.json"});
    Frames(2);
    // Still the first rebuild, since neither the pattern nor the scene document caused one.
    EXPECT_EQ(reload->LevelRebuilds(), 1);
    EXPECT_NE(commands->CurrentLevel(), before);
    auto after = maxima();
    EXPECT_EQ(after[6], 0);
    EXPECT_GT(after[9], 0);
    // Every template instancing the birch is rebuilt, the first level's among them.
    const std::string rebuilt = reload->History().back().text;
    // Searching backwards from position 0 can match only at the start, so this checks the prefix:
    // the changed prefab comes first in the entry, and the templates that depend on it follow.
    EXPECT_EQ(rebuilt.rfind("rebuilt 'prefabs/trees/birch_tree.json', ", 0), 0u) << rebuilt;
    EXPECT_NE(rebuilt.find("'levels/forest_01.json'"), std::string::npos) << rebuilt;
}

} // namespace

namespace {

using namespace DevToolsTest;

// A graph has a format of its own: it is rebuilt, and the racers' animators (in the race scene, not the
// level) move to the new asset and play the new graph.
TEST_F(LiveGame, RebuiltGraphReachesTheAnimatorsThatPlayedIt) {
    std::vector<Engine::Animator*> players;
    for (Engine::Animator* animator : game->Scene().FindComponents<Engine::Animator>(true)) {
        if (animator->GraphAsset() && animator->GraphAsset()->Path() == "graphs/racer_model.json") {
            players.push_back(animator);
        }
    }
    ASSERT_EQ(players.size(), 3u) << "the player's and both rivals' models";
    const auto oldGraph = players[0]->Graph();
    const std::string text = ReadText(content / "graphs/racer_model.json");
    // The added newline leaves the graph's meaning as it was, yet a new graph object is expected:
    // the rebuild follows from the path given to Apply, not from a difference in content.
    WriteText(content / "graphs/racer_model.json", text + "\n");
    reload->Apply({"graphs/racer_model.json"});
    Frames(2);
    auto* asset = game->Assets().Load<Engine::AnimatorGraphAsset>("graphs/racer_model.json");
    ASSERT_NE(asset, nullptr);
    EXPECT_NE(asset->Graph(), oldGraph);
    // Both are checked, because an animator could point to the new asset and still be playing the
    // old graph.
    for (Engine::Animator* animator : players) {
        EXPECT_EQ(animator->GraphAsset(), asset);
        EXPECT_EQ(animator->Graph(), asset->Graph());
    }
}

// "Win now" goes through the finish trigger's own event, so the game's verdict follows; outside a race it
// refuses, because the checker would disarm and leave the next race undecided.
TEST_F(LiveGame, RivalWinsNowOnlyDuringARace) {
    Gameplay::Character::Enemy* rival = nullptr;
    for (const auto& unit : commands->Units()->Units()) {
        // The unit list also holds units that are not enemies. The cast gives null for those, and
        // the first rival found is enough.
        if (auto* enemy = dynamic_cast<Gameplay::Character::Enemy*>(unit.Get())) {
            rival = enemy;
            break;
        }
    }
    ASSERT_NE(rival, nullptr);
    TestSupport::LogCapture log;
    EXPECT_FALSE(commands->MakeRivalWin(*rival)) << "in the menu";

    commands->States()->StartGame();
    Frames(3);
    ASSERT_TRUE(commands->MakeRivalWin(*rival));
    // The win is passed on by an event, so the checker's verdict and the change of state are
    // looked at a few frames later.
    Frames(3);
    auto* checker = game->Scene().FindComponent<Level::WinLoseChecker>(true);
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(checker->Winner(), rival);
    EXPECT_FALSE(checker->Victory());
    EXPECT_EQ(commands->States()->TopState()->Name(), States::State::ShowWinner);
}

} // namespace
