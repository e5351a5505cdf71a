// The navigation mesh of a shipped level copy: built from the ground and the lane walls, so a rival's
// planned path keeps to its lane and goes round the dividers' ends to reach another lane.
#include "engine/content/container.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_path_status.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/composition/load_game.h"
#include "game/level/level_creator.h"
#include "game/level/level_info.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

class LaneWallsNavigation : public ::testing::Test {
protected:
    LaneWallsNavigation() {
        dataFolder = std::filesystem::temp_directory_path() /
                     ("lumberlane_lane_walls_navigation-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataFolder);
        Game::Composition::LoadGameResult loaded = Game::Composition::LoadGame(
            "scenes/race.json", std::string(LUMBERLANE_SOURCE_DIR) + "/content", dataFolder);
        EXPECT_TRUE(loaded) << loaded.error;
        game = std::move(loaded.game);
        if (game) {
            game->Scene().Tick(1.0f / 60.0f);
        }
    }
    ~LaneWallsNavigation() override {
        game.reset();
        std::filesystem::remove_all(dataFolder);
    }

    static bool OnMesh(const Engine::Vec3& point) {
        Engine::NavMeshHit hit;
        return Engine::NavMesh::SamplePosition(point, 0.2f, hit) &&
               std::abs(hit.position.x - point.x) < 0.05f;
    }

    std::filesystem::path dataFolder;
    std::unique_ptr<Game::Composition::LoadedGame> game;
};

TEST_F(LaneWallsNavigation, TheDividersAreNotWalkableAndAPathToAnotherLaneGoesRoundThem) {
    ASSERT_TRUE(game);
    const auto* creator = game->Container().Resolve<Level::LevelCreator>();
    ASSERT_NE(creator, nullptr);
    const Level::LevelInfo* level = creator->Level();
    ASSERT_NE(level, nullptr);
    const float finish = level->FinishPoint()->Position().z;
    const Engine::Node* divider = level->GetNode().Find("Bounds/LeftDivider");
    ASSERT_NE(divider, nullptr);

    // Between the start and the first row of trees (the rows close each rival's lane until a tree falls):
    // the lanes' ground is walkable, the ground under the dividers is not.
    const float z = 4.0f;
    EXPECT_TRUE(OnMesh({-4.0f, 0.0f, z})) << "the left rival's lane";
    EXPECT_TRUE(OnMesh({4.0f, 0.0f, z})) << "the right rival's lane";
    EXPECT_FALSE(OnMesh({divider->Position().x, 0.0f, z})) << "the left divider stands on this ground";
    EXPECT_FALSE(OnMesh({-divider->Position().x, 0.0f, z})) << "so does the right one";

    Engine::Node* walker = game->Scene().CreateNode("Walker");
    walker->SetPosition({-4.0f, 0.0f, z});
    auto* agent = walker->AddComponent<Engine::NavMeshAgent>();
    agent->radius = 0.4f;
    game->Scene().Tick(1.0f / 60.0f);
    ASSERT_TRUE(agent->SetDestination({4.0f, 0.0f, z}));
    EXPECT_EQ(agent->PathStatus(), Engine::NavMeshPathStatus::PathComplete);
    const auto corners = agent->PathCorners();
    ASSERT_GE(corners.size(), 2u);
    // Walls run from 10 behind the start to the finish: any step from one side of the middle to the other
    // is taken beyond them.
    for (size_t i = 1; i < corners.size(); ++i) {
        const Engine::Vec3& a = corners[i - 1];
        const Engine::Vec3& b = corners[i];
        if ((a.x < 0.0f) != (b.x < 0.0f)) {
            const float t = a.x / (a.x - b.x);
            const float crossing = a.z + (b.z - a.z) * t;
            EXPECT_TRUE(crossing < -10.0f || crossing > finish)
                << "the path crosses the middle at z " << crossing << ", inside the walls (-10 to " << finish
                << ")";
        }
    }
}

} // namespace
