#pragma once
// The shipped race scene composed the way the game composes it, with the first level's copy in play and
// the closing sequence's finished count recorded: the ground the closing-scene tests stand on.

#include "log_capture.h"
#include "race_composition.h"
#include "shipped_content.h"
#include "test_scene.h"

#include "engine/core/mathf.h"
#include "engine/scene/node.h"
#include "game/character/enemy.h"
#include "game/character/player.h"
#include "game/level/gameplay_controller.h"
#include "game/level/level_info.h"
#include "game/level/win_lose_checker.h"
#include "game/obstacles/left_ground_sequence.h"
#include "game/obstacles/raft.h"

#include <gtest/gtest.h>

namespace RaftTest {

class RaftRaceScene : public TestSupport::SceneTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(content.assets.LoadScene("scenes/race.json", GetScene()));
        ASSERT_TRUE(game.Install(GetScene()));
        level = game.levelCreator->Create(game.levelsManager->Info());
        ASSERT_NE(level, nullptr);
        game.winLoseChecker->Load(*level);
        game.gameplayController->Load(*level);
        ASSERT_NE(level->Raft(), nullptr);
        raft = level->Raft()->GetComponent<Gameplay::Raft>();
        ASSERT_NE(raft, nullptr);
        player = game.unitsController->Player();
        ASSERT_NE(player, nullptr);
        game.leftGroundSequence->Finished.Add(this, [this] { ++finished; });
        Frame();
    }

    // The winner stands at position facing yaw degrees (0: along +z), as the checker has announced it.
    void Win(Gameplay::Character::Unit& winner, const Engine::Vec3& position, float yaw = 0.0f) {
        winner.GameObject()->SetActive(true);
        winner.Transform()->SetPositionAndRotation(position, Engine::Quat::Euler(0, yaw, 0));
        game.winLoseChecker->SetWinner(&winner);
        game.winLoseChecker->SetVictory(&winner == player);
    }

    // Frames until the sequence reports, at most limit; the count run.
    int RunUntilFinished(int limit = 600) {
        int frames = 0;
        for (; frames < limit && finished == 0; ++frames) {
            Frame();
        }
        return frames;
    }

    static float Yaw(const Engine::Node& node) { return node.Rotation().EulerAngles().y; }

    TestSupport::ShippedContent content;
    TestSupport::RaceComposition game;
    Level::LevelInfo* level = nullptr;
    Gameplay::Raft* raft = nullptr;
    Gameplay::Character::Player* player = nullptr;
    int finished = 0;
};

} // namespace RaftTest
