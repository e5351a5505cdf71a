// The shipped race scene built the way the app builds it: types registered, the scene loaded, the
// composition root run; then the first frames of the menu.
#include "engine/content/container.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/composition/load_game.h"
#include "game/states/game_states_manager.h"
#include "game/ui/button.h"
#include "game/ui/menu_panel.h"
#include "game/ui/shared_panel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string ContentFolder() {
    return std::string(LUMBERLANE_SOURCE_DIR) + "/content";
}

// Gives each test an empty data folder. The loaded game is a local of the test, not a member, so
// it is closed before the destructor removes the folder it was given.
class ShippedGame : public ::testing::Test {
protected:
    ShippedGame() {
        dataFolder = std::filesystem::temp_directory_path() /
                     ("lumberlane_shipped_game_" +
                      std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                      std::to_string(::getpid()));
        std::filesystem::remove_all(dataFolder);
    }
    ~ShippedGame() override { std::filesystem::remove_all(dataFolder); }

    std::filesystem::path dataFolder;
};

// Checks only the result of composing the scene: a state manager that is found, the menu on top, a
// start button carrying its component, and a caption filled from the saved progress.
TEST_F(ShippedGame, LoadsWiresAndOpensOnTheMenu) {
    Game::Composition::LoadGameResult loaded =
        Game::Composition::LoadGame("scenes/race.json", ContentFolder(), dataFolder);
    ASSERT_TRUE(loaded) << loaded.error;
    Engine::Scene& scene = loaded.game->Scene();
    // The menu is pushed when the components start, in the first tick; before it there is no state
    // to look at.
    scene.Tick(1.0f / 60.0f);

    States::GameStatesManager* manager = loaded.game->StatesManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->TopState(), nullptr);
    EXPECT_EQ(manager->TopState()->Name(), States::State::Menu);

    Engine::Node* start = scene.Find("Canvas/MenuPanel/StartButton");
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->ActiveInHierarchy());
    EXPECT_NE(start->GetComponent<Ui::Components::Button>(), nullptr);
    const Engine::Text* caption = scene.Find("Canvas/SharedPanel/LevelText")->GetComponent<Engine::Text>();
    // The folder was emptied beforehand, so there is no saved level and the count starts at 1.
    EXPECT_EQ(caption->GetText(), "LEVEL 1");
}

// A failed load returns a false result with a message instead of a game. Only the missing name is
// searched for, so the wording around it may change.
TEST_F(ShippedGame, NamesWhatFailed) {
    Game::Composition::LoadGameResult missingScene =
        Game::Composition::LoadGame("scenes/no_such_scene.json", ContentFolder(), dataFolder);
    EXPECT_FALSE(missingScene);
    EXPECT_NE(missingScene.error.find("no_such_scene.json"), std::string::npos) << missingScene.error;

    // This path lies inside the test's own emptied folder, so no content can turn up there.
    Game::Composition::LoadGameResult noContent =
        Game::Composition::LoadGame("scenes/race.json", dataFolder / "nowhere", dataFolder);
    EXPECT_FALSE(noContent);
    EXPECT_NE(noContent.error.find("nowhere"), std::string::npos) << noContent.error;
}

} // namespace
