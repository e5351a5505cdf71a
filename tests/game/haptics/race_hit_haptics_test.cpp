// The composed race game makes its hits felt: the player's hits, perfect hits, felled trees and win reach
// the phone's vibrator through the shipped requests, channel and haptics manager; the rivals stay silent.
// The audio switches are loaded by the composition root, so they survive a restart of the game.

#include "engine/camera/screen.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/recording_vibrator_bridge.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/character/deal_damage_info.h"
#include "game/character/enemy.h"
#include "game/character/player.h"
#include "game/character/unit_event_channel.h"
#include "game/composition/load_game.h"
#include "game/haptics/audio_controller.h"
#include "game/input/scripted_finger.h"
#include "game/level/win_lose_checker.h"
#include "game/obstacles/obstacle.h"
#include "game/obstacles/obstacle_event_channel.h"
#include "game/pool/pool_effect.h"
#include "game/pool/pool_manager.h"
#include "game/states/game_states_manager.h"
#include "game/ui/animated_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace Engine {
// Lives in the namespace of the call type, because gtest finds PrintTo through its argument.
// Failed comparisons then show readable calls instead of raw bytes.
inline void PrintTo(const RecordingVibratorBridge::RecordedCall& call, std::ostream* out) {
    *out << RecordingVibratorBridge::Describe(call);
}
} // namespace Engine

namespace {

using Call = Engine::RecordingVibratorBridge::RecordedCall;
using Gameplay::Character::DealDamageInfo;
using Gameplay::Obstacles::Obstacle;
using Gameplay::Obstacles::ObstacleAffiliation;

// The shipped kinds' vibrations, as the race scene's haptics manager sets them.
const Call LightTap{"vibrate", {int64_t{20}}};
// Two events share this kind: the player's perfect hit and the felling of a tree in the player's
// lane.
const Call HeavyHit{"vibrate", {int64_t{45}}};
const Call Success{"vibrate", {std::vector<int64_t>{0, 40, 60, 40, 60, 90}, int32_t{-1}}};

// Tests call Load themselves instead of the constructor doing it, because one of them loads twice
// on the same folder to act out a restart. The folder is emptied only when the fixture is built
// and when it is destroyed, so saves last from one Load to the next.
class RaceHitHaptics : public ::testing::Test {
protected:
    RaceHitHaptics() {
        dataFolder = std::filesystem::temp_directory_path() /
                     ("lumberlane_race_haptics_" +
                      std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                      std::to_string(::getpid()));
        std::filesystem::remove_all(dataFolder);
        Engine::Screen::SetSize(1080, 1920);
        Engine::Input::ResetState();
        Engine::Input::SetSource(script);
    }
    // The game is closed while its input source and data folder still exist. After that the global
    // input lets go of the script.
    ~RaceHitHaptics() override {
        game.reset();
        Engine::Input::SetSource(nullptr);
        Engine::Input::ResetState();
        std::filesystem::remove_all(dataFolder);
    }

    // Loads and composes the shipped game on the data folder and runs its first frame (the menu).
    void Load() {
        // The running game is closed before the next is built, so the new one starts from what the
        // old one saved. On the first call there is nothing to close.
        game.reset();
        Game::Composition::LoadGameResult loaded = Game::Composition::LoadGame(
            "scenes/race.json", std::string(LUMBERLANE_SOURCE_DIR) + "/content", dataFolder);
        ASSERT_TRUE(loaded) << loaded.error;
        game = std::move(loaded.game);
        // Fetched again after each load, so the tests look at the bridge the current game uses.
        // The cast gives null for another kind of vibrator, and the load then counts as failed.
        vibrator = dynamic_cast<Engine::RecordingVibratorBridge*>(&Engine::PlatformServices::Vibrator());
        ASSERT_NE(vibrator, nullptr) << "the game runs on the recording vibrator off the phone";
        Frame();
    }
    void Frame() { game->Scene().Tick(1.0f / 60.0f); }
    template <typename T> T* Find() { return game->Scene().FindComponent<T>(true); }

    std::filesystem::path dataFolder;
    std::shared_ptr<Engine::ScriptedInput> script = std::make_shared<Engine::ScriptedInput>();
    std::unique_ptr<Game::Composition::LoadedGame> game;
    // Not owned: it points into the platform services.
    Engine::RecordingVibratorBridge* vibrator = nullptr;
};

// Whether the first blow is a perfect one depends on the play, so the test does not assume it: it
// records the hit and expects the vibration that matches its Multiplied flag.
TEST_F(RaceHitHaptics, ThePlayersFirstHitInARaceVibratesForItsKind) {
    Load();
    auto* player = Find<Gameplay::Character::Player>();
    ASSERT_NE(player, nullptr);
    std::vector<DealDamageInfo> playerHits;
    // The channel carries rivals' hits too, hence the filter by dealer. The vector's address
    // serves as the key for removing the handler.
    player->EventChannel()->DamageDealt.Add(&playerHits, [&](const DealDamageInfo& info) {
        if (info.Dealer.Get() == player) {
            playerHits.push_back(info);
        }
    });

    game->StatesManager()->StartTransitionToGame();
    // Stops on the first frame of the race, or after ten seconds of game time.
    for (int frame = 0; frame < 600 && game->StatesManager()->TopState()->Name() != States::State::Game;
         ++frame) {
        Frame();
    }
    ASSERT_EQ(game->StatesManager()->TopState()->Name(), States::State::Game);
    // Also the baseline for the comparison below: whatever is recorded later was caused during the
    // race.
    EXPECT_TRUE(vibrator->Calls().empty()) << "nothing is felt before the race";

    // No release is scripted, so the finger stays down for the rest of the test.
    Controllers::ScriptedFinger(script).Press(Controllers::ScriptedFinger::ScreenPoint(0.5f, 0.5f));
    // Ends with the frame that brings the first hit, so that later blows add no vibrations to the
    // list. The limit of 1200 frames is twenty seconds.
    for (int frame = 0; frame < 1200 && playerHits.empty(); ++frame) {
        Frame();
    }
    ASSERT_EQ(playerHits.size(), 1u) << "the held finger chops the first tree of the lane";
    // The hit is announced right after the tree took it; a first blow never fells a shipped tree.
    EXPECT_EQ(vibrator->Calls(), (std::vector<Call>{playerHits[0].Multiplied ? HeavyHit : LightTap}));
    // The handler writes to a local vector, so it has to go before the vector does.
    player->EventChannel()->DamageDealt.Remove(&playerHits);
}

// Plays a whole race and compares before and after: objects outside the pool at the start are
// noted and left out, and the others found at the end must be at rest in the pool.
TEST_F(RaceHitHaptics, EveryEffectAndTextTakenInARaceIsBackInThePoolWhenTheRaceEnds) {
    Load();
    auto* pool = Find<Pool::PoolManager>();
    ASSERT_NE(pool, nullptr);
    // Effects placed in the scene and its level (a tree's felled effect) are not the pool's to take back.
    std::set<const Pool::PoolObject*> placed;
    // Resting objects hang under the pool's free container. Whatever has another parent before the
    // race was placed there by the scene or its level, and is remembered by address.
    const auto notePlaced = [&](const Pool::PoolObject& object) {
        if (object.GetNode().Parent() != pool->FreeContainer()) {
            placed.insert(&object);
        }
    };
    for (const auto* effect : game->Scene().FindComponents<Pool::PoolEffect>(true)) {
        notePlaced(*effect);
    }
    for (const auto* text :
         game->Scene().FindComponents<Packages::AnimatedText::Scripts::AnimatedText>(true)) {
        notePlaced(*text);
    }
    // Every hit bursts a pooled effect; perfect hits also fly a pooled text.
    int hits = 0;
    // No filter by dealer here: rivals' hits take effects from the pool just as the player's do.
    const auto countHits = [&](const DealDamageInfo&) { ++hits; };
    auto* player = Find<Gameplay::Character::Player>();
    player->EventChannel()->DamageDealt.Add(&hits, countHits);

    game->StatesManager()->StartTransitionToGame();
    Controllers::ScriptedFinger(script).Press(Controllers::ScriptedFinger::ScreenPoint(0.5f, 0.5f));
    const auto state = [&] { return game->StatesManager()->TopState()->Name(); };
    // Declared outside the loop because the failure message further down reports it.
    int frames = 0;
    // Either ending will do, since the pool must be whole after a win and after a loss. The limit
    // is 14400 frames, four minutes at 60 a second.
    for (; frames < 60 * 240 && state() != States::State::Complete && state() != States::State::GameOver;
         ++frames) {
        Frame();
    }
    ASSERT_TRUE(state() == States::State::Complete || state() == States::State::GameOver)
        << "the race ends within four minutes";
    // Without a hit nothing would have left the pool, and the check below would prove nothing.
    ASSERT_GT(hits, 0) << "hits were dealt, so effects were taken";
    player->EventChannel()->DamageDealt.Remove(&hits);

    std::vector<std::string> outOfThePool;
    // Being back means both things at once: switched off itself and hanging under the free
    // container. An object that misses either one is listed by its path.
    const auto check = [&](const Pool::PoolObject& pooled) {
        if (placed.count(&pooled) > 0) {
            return;
        }
        const Engine::Node& node = pooled.GetNode();
        if (node.ActiveSelf() || node.Parent() != pool->FreeContainer()) {
            outOfThePool.push_back(node.Path());
        }
    };
    // The scene is searched anew, because the pool may have made further objects during the race.
    for (const auto* effect : game->Scene().FindComponents<Pool::PoolEffect>(true)) {
        check(*effect);
    }
    for (const auto* text :
         game->Scene().FindComponents<Packages::AnimatedText::Scripts::AnimatedText>(true)) {
        check(*text);
    }
    // Shows that the pool was really used: at least one hit effect rests in it now, so an empty
    // list below is not empty for lack of objects.
    EXPECT_GE(pool->RestingCount("ChopHit"), 1u)
        << "hits took effects from the pool (" << hits << " hits, " << frames << " frames)";
    EXPECT_TRUE(outOfThePool.empty()) << outOfThePool.size() << " still out, first " << outOfThePool[0];
}

// Raises the events directly on the shipped channels instead of playing a race, so each source of
// vibration is tested alone and without frames. The listeners answer within the call.
TEST_F(RaceHitHaptics, OnlyThePlayersHitsTreesAndWinAreFelt) {
    Load();
    auto* player = Find<Gameplay::Character::Player>();
    auto* rival = Find<Gameplay::Character::Enemy>();
    auto* checker = Find<Level::WinLoseChecker>();
    auto* tree = game->Scene().FindComponent<Obstacle>(true);
    ASSERT_TRUE(player && rival && checker && tree);
    // The player's channel also serves for the rival's hits below; the dealer in the info is what
    // tells them apart.
    Gameplay::Character::UnitEventChannel& hits = *player->EventChannel();
    Gameplay::Obstacles::ObstacleEventChannel& trees = *tree->eventChannel.Get();

    // An empty list in felt means the event must leave the phone still.
    struct Case {
        const char* what;
        std::function<void()> raise;
        std::vector<Call> felt;
    };
    // Returns a function to be run later from the table. Tree, dealer and the flag are captured by
    // value, because the parameters no longer exist by then.
    const auto hit = [&](Gameplay::Character::Unit* dealer, bool multiplied) {
        return [&hits, tree, dealer, multiplied] {
            hits.CallDamageDealt(
                DealDamageInfo(tree, dealer, tree->GetNode().Position(), 1, multiplied, false));
        };
    };
    // One tree plays both roles: its lane is changed for the length of the call, where the
    // listeners read it, and then put back, so the cases do not affect each other.
    const auto felled = [&](ObstacleAffiliation lane) {
        return [&trees, tree, lane] {
            const ObstacleAffiliation before = tree->belongsTo;
            tree->belongsTo = lane;
            trees.CallDestroyed(*tree);
            tree->belongsTo = before;
        };
    };
    // The verdict is set before the event, since the listeners ask for it while Won is being
    // raised.
    const auto finish = [checker](bool victory) {
        return [checker, victory] {
            checker->SetVictory(victory);
            checker->Won.Raise();
        };
    };
    const std::vector<Case> cases = {
        {"the player's hit", hit(player, false), {LightTap}},
        {"the player's perfect hit", hit(player, true), {HeavyHit}},
        {"a rival's hit", hit(rival, false), {}},
        {"a rival's critical hit", hit(rival, true), {}},
        {"a tree of the player's lane felled", felled(ObstacleAffiliation::Player), {HeavyHit}},
        {"a rival's tree felled", felled(ObstacleAffiliation::Enemy), {}},
        {"the player's win", finish(true), {Success}},
        {"a rival's win", finish(false), {}},
    };
    for (const Case& c : cases) {
        // Clearing before each case ties the recorded calls to that event alone. The whole list is
        // compared, so a surplus vibration fails as much as a missing one.
        vibrator->ClearCalls();
        c.raise();
        EXPECT_EQ(vibrator->Calls(), c.felt) << c.what;
    }

    // Vibration switched off by the player: the requests still arrive, nothing vibrates.
    Haptic::Scripts::AudioController::Instance()->UpdateTaptic(false);
    vibrator->ClearCalls();
    // The same event gave a HeavyHit in the table above, so the silence here comes from the
    // switch.
    hit(player, true)();
    EXPECT_TRUE(vibrator->Calls().empty());
}

// Two loads on one folder stand for two program starts. The second must find the switches as the
// first left them, without anybody touching them in between.
TEST_F(RaceHitHaptics, TheSwitchesSurviveARestartOfTheGame) {
    Load();
    Haptic::Scripts::AudioController* audio = Haptic::Scripts::AudioController::Instance();
    ASSERT_NE(audio, nullptr) << "the composition root initializes the audio controller";
    ASSERT_TRUE(audio->info().has_value());
    EXPECT_EQ(*audio->info(), Haptic::Scripts::AudioController::Info(true, true, true)) << "a fresh install";
    audio->UpdateMusic(false);
    audio->UpdateTaptic(false);

    Load(); // a second program start on the same data folder
    // The earlier pointer belonged to the game that Load has just closed, so the instance is
    // fetched again.
    audio = Haptic::Scripts::AudioController::Instance();
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(audio->info().has_value()) << "loaded at start-up, before anyone changes a switch";
    // Music and taptic were switched off and sound was not touched, so only the first value is
    // still true.
    EXPECT_EQ(*audio->info(), Haptic::Scripts::AudioController::Info(true, false, false));
    // The stored switch must also reach the mixer: music is down at the off volume while sound
    // stays at the on volume.
    EXPECT_EQ(audio->mixer.Get()->GetFloat("MusicVolume"), Haptic::Scripts::AudioController::OffVolume);
    EXPECT_EQ(audio->mixer.Get()->GetFloat("SoundVolume"), Haptic::Scripts::AudioController::OnVolume);
}

} // namespace
