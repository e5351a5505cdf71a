// Level loading on the shipped race scene, wired by LoadGame: what each load hands to the per-level
// components, a level placed in the scene, the fog's restart, the progression without a level, and the
// progress reset.
#include "log_capture.h"

#include "engine/camera/virtual_camera.h"
#include "engine/content/asset_database.h"
#include "engine/content/container.h"
#include "engine/content/prefab.h"
#include "engine/platform/key_value_store.h"
#include "engine/render/render_settings.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/camera/cameras_switcher.h"
#include "game/character/player.h"
#include "game/character/units_controller.h"
#include "game/character/units_progression_calculator.h"
#include "game/composition/load_game.h"
#include "game/level/fog_controller.h"
#include "game/level/gameplay_controller.h"
#include "game/level/level_creator.h"
#include "game/level/level_info.h"
#include "game/level/levels_loader.h"
#include "game/level/levels_manager.h"
#include "game/level/levels_set.h"
#include "game/states/start_game_transition.h"
#include "game/ui/units_progress_bar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Loads the game and keeps pointers to the parts that take part in a level load. They belong to
// the game's container and are valid only until the destructor closes the game, which happens
// before the folder is removed.
class LevelLoading : public ::testing::Test {
protected:
    LevelLoading() {
        dataFolder = std::filesystem::temp_directory_path() /
                     ("lumberlane_level_loading_" +
                      std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                      std::to_string(::getpid()));
        std::filesystem::remove_all(dataFolder);
        Game::Composition::LoadGameResult loaded = Game::Composition::LoadGame(
            "scenes/race.json", std::string(LUMBERLANE_SOURCE_DIR) + "/content", dataFolder);
        EXPECT_TRUE(loaded) << loaded.error;
        game = std::move(loaded.game);
        loader = Resolve<Level::LevelsLoader>();
        creator = Resolve<Level::LevelCreator>();
        levels = Resolve<Level::LevelsManager>();
        gameplay = Resolve<Gameplay::GameplayController>();
        Frame();
    }
    ~LevelLoading() override {
        game.reset();
        std::filesystem::remove_all(dataFolder);
    }

    // A type that cannot be resolved is recorded as a failure and returned as null. The check is
    // not fatal, so the caller carries on.
    template <typename T> T* Resolve() {
        T* found = game ? game->Container().Resolve<T>() : nullptr;
        EXPECT_NE(found, nullptr);
        return found;
    }
    void Frame() { game->Scene().Tick(1.0f / 60.0f); }
    Engine::Node* UnitsBars() { return game->Scene().Find("Canvas/GamePanel/UnitsProgress"); }
    // Asks the camera at each call, so calls before and after a load show whether its target was
    // changed.
    Engine::Node* FinishCameraTarget() {
        return Resolve<Cam::Scripts::CamerasSwitcher>()->finishCamera->Follow();
    }

    std::filesystem::path dataFolder;
    std::unique_ptr<Game::Composition::LoadedGame> game;
    Level::LevelsLoader* loader = nullptr;
    Level::LevelCreator* creator = nullptr;
    Level::LevelsManager* levels = nullptr;
    Gameplay::GameplayController* gameplay = nullptr;
};

// Follows one copy through the components that need it, then loads again to see that all of them
// let go of the old copy.
TEST_F(LevelLoading, TheNewCopyIsWiredIntoEveryPerLevelComponent) {
    ASSERT_TRUE(game);
    Level::LevelInfo* copy = creator->Level();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, levels->Info()) << "a copy, not the template";
    EXPECT_EQ(loader->CurrentLevel(), copy);
    EXPECT_EQ(gameplay->Level(), copy);
    EXPECT_EQ(FinishCameraTarget(), copy->CameraFinishPoint());
    auto* transition = Resolve<Gameplay::Transitions::StartGameTransition>();
    // The run-in reaches from the first spawn point to the start line, both taken from the copy.
    EXPECT_FLOAT_EQ(transition->TransitionZ().min, copy->SpawnPoints()[0]->Position().z);
    EXPECT_FLOAT_EQ(transition->TransitionZ().max, copy->StartPoint()->Position().z);
    auto& units = *Resolve<Gameplay::Character::UnitsController>();
    EXPECT_FLOAT_EQ(units.Player()->Position().z, copy->SpawnPoints()[0]->Position().z);

    // The next load replaces the copy; the old one counts as absent at once.
    Engine::Ref<Level::LevelInfo> old = copy;
    // No frame is run before the checks: the old copy must count as gone as soon as the call
    // returns.
    loader->LoadLevel();
    EXPECT_FALSE(Engine::IsPresent(old));
    EXPECT_EQ(gameplay->Level(), creator->Level());
    EXPECT_EQ(FinishCameraTarget(), creator->Level()->CameraFinishPoint());
}

TEST_F(LevelLoading, TheRacersBarsShowOnlyOnLevelsWithRivalPatterns) {
    ASSERT_TRUE(game);
    // This is the template, held by reference. A change made to it shows only in copies made
    // afterwards, which is why a load follows each change.
    Level::LevelInfo& shipped = *levels->Info();
    // Copied by value, so the list survives the clear() below and can be put back.
    const auto patterns = shipped.enemiesBehaviours;
    ASSERT_FALSE(patterns.empty()) << "the first level races rivals";
    EXPECT_TRUE(UnitsBars()->ActiveSelf());

    shipped.enemiesBehaviours.clear();
    loader->LoadLevel();
    EXPECT_FALSE(UnitsBars()->ActiveSelf()) << "a level raced alone";
    shipped.enemiesBehaviours = patterns;
    // Loading with the patterns restored shows that the bars are switched on again as well as off.
    loader->LoadLevel();
    EXPECT_TRUE(UnitsBars()->ActiveSelf());
}

// A level set on the loader takes the place of the copy for the gameplay and the finish camera,
// but the creator still replaces its own copy on each load.
TEST_F(LevelLoading, APlacedLevelIsWiredWhileTheCopyIsStillMade) {
    ASSERT_TRUE(game);
    Engine::Node* placed = game->Assets().Instantiate("levels/snow_01.json", game->Scene());
    ASSERT_NE(placed, nullptr);
    auto* placedLevel = placed->GetComponent<Level::LevelInfo>();
    loader->level = placedLevel;
    Engine::Ref<Level::LevelInfo> previousCopy = creator->Level();

    loader->LoadLevel();
    EXPECT_FALSE(Engine::IsPresent(previousCopy));
    ASSERT_NE(creator->Level(), nullptr) << "the copy is still made";
    EXPECT_NE(creator->Level(), placedLevel);
    EXPECT_EQ(loader->CurrentLevel(), placedLevel);
    EXPECT_EQ(gameplay->Level(), placedLevel);
    EXPECT_EQ(FinishCameraTarget(), placedLevel->CameraFinishPoint());
}

TEST_F(LevelLoading, EachLoadStartsTheLocationsFogFromItsNearDistances) {
    ASSERT_TRUE(game);
    auto& render = game->Scene().Service<Engine::RenderSettings>();
    // The load in the fixture may already have set the right distances. Overwriting them with 999
    // makes sure the values checked below come from this load.
    render.SetFogStartDistance(999.0f);
    render.SetFogEndDistance(999.0f);
    loader->LoadLevel();
    const Level::FogSettings& fog = levels->CurrentSet()->fogSettings;
    EXPECT_FLOAT_EQ(render.FogStartDistance(), fog.startDistances.min);
    EXPECT_FLOAT_EQ(render.FogEndDistance(), fog.endDistances.min);
}

// The previous copy is destroyed before the missing level is noticed, so the game is left with no
// level in play while the later steps are skipped.
TEST_F(LevelLoading, WithoutALevelTheLoadStopsAfterTheCopyWithAnError) {
    ASSERT_TRUE(game);
    Engine::Ref<Level::LevelInfo> previousCopy = creator->Level();
    // Only compared as an address further down and never followed, since its node may be gone with
    // the old copy.
    Engine::Node* finishTarget = FinishCameraTarget();
    levels->SetInfo(nullptr);
    TestSupport::LogCapture log;
    loader->LoadLevel();
    EXPECT_TRUE(log.Contains("there is no level 1 to load")) << (log.Errors().empty() ? "" : log.Errors()[0]);
    EXPECT_FALSE(Engine::IsPresent(previousCopy)) << "the previous copy is destroyed";
    EXPECT_EQ(loader->CurrentLevel(), nullptr);
    EXPECT_EQ(FinishCameraTarget(), finishTarget) << "nothing after the copy ran";
    gameplay->Reset(); // nothing in play: does nothing
}

// Two steps from level 1 lead to 3. The load after them puts that level in play, so the reset has
// a copy to replace as well as a number to set back.
TEST_F(LevelLoading, TheProgressResetGoesBackToTheFirstLevelAndLoadsIt) {
    ASSERT_TRUE(game);
    levels->NextLevel();
    levels->NextLevel();
    loader->LoadLevel();
    ASSERT_EQ(levels->Level(), 3);
    Engine::Ref<Level::LevelInfo> thirdLevelCopy = creator->Level();
    // One call does all of it: the number, the saved value and the new copy, each of which is
    // checked below.
    loader->Reset();
    EXPECT_EQ(levels->Level(), 1);
    EXPECT_EQ(game->Store().Get("LevelKey", ""), "1");
    EXPECT_FALSE(Engine::IsPresent(thirdLevelCopy)) << "a fresh copy replaces the one in play";
    ASSERT_NE(creator->Level(), nullptr);
    EXPECT_EQ(gameplay->Level(), creator->Level()) << "the first level's copy is wired";
}

// The shipped controller got its level when the game was loaded, so the case without one needs a
// second controller that has never been through a load.
TEST_F(LevelLoading, TheControllerPutsTheRacersBackOnlyWhileALevelIsInPlay) {
    ASSERT_TRUE(game);
    Engine::Node* node = game->Scene().CreateNode("SpareController");
    auto* fresh = node->AddComponent<Gameplay::GameplayController>();
    // Its dependencies are filled in, so the reset below does nothing for want of a level and not
    // for want of the racers.
    ASSERT_TRUE(game->Container().Inject(*fresh));
    auto& player = *Resolve<Gameplay::Character::UnitsController>()->Player();
    // Away from the first spawn point, so that a reset that did move the player would show.
    const Engine::Vec3 away{3, 0, 40};
    player.SetPosition(away);
    fresh->Reset();
    EXPECT_EQ(player.Position(), away) << "before its first Load";

    // The same call on the controller with a level brings the player from there to the first spawn
    // point.
    gameplay->Reset();
    EXPECT_EQ(player.Position(), creator->Level()->SpawnPoints()[0]->Position());
}

} // namespace
