/*
 * Drives a rival over a course built in code and checks separately how it moves and how it picks a
 * tree. The mover tests set a target, activate the mover, step frames and read counters fed by its
 * events and by those of the navigation wrapper beneath it. The finder tests put trees at depths
 * measured from the search box, set the step's rule, search and read the pick. Each test gets a
 * new course and rival from its fixture's constructor.
 */
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_path_status.h"
#include "game/character/behaviour_step.h"
#include "game/character/enemy_behaviour_ai_pattern.h"
#include "game/character/enemy_move_controller.h"
#include "game/character/enemy_step_target_finder.h"
#include "game/navigation/nav_mesh_move_controller.h"
#include "game/utilities/finders/box_overlap_finder.h"
#include "log_capture.h"
#include "rival_level.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace RivalTests {
namespace {

using Gameplay::Character::BehaviourStep;
using Gameplay::Character::EnemyBehaviourAiPattern;
using Gameplay::Character::SortObstacleMethod;
using Gameplay::Obstacles::Obstacle;

// Three events are counted apart because they differ: the mover's Arrived repeats while the rival
// is at its target, DestinationReached comes once for a destination, and PathNotAvailable reports
// a target that no path leads to.
class RivalMoverTest : public RivalLevel {
protected:
    RivalMoverTest() {
        BuildCourse();
        rival = SpawnRival({-4, 0, 0});
        mover = rival->MoveController();
        navMesh = mover->NavMesh();
        agent = navMesh->Agent();
        mover->Arrived.Add(this, [this] { ++arrivals; });
        navMesh->DestinationReached.Add(this, [this] { ++reached; });
        navMesh->PathNotAvailable.Add(this, [this] { ++unavailable; });
        Frame();
        // Standing without a path counts as reached once before any walk.
        reached = 0;
    }

    Gameplay::Character::Enemy* rival = nullptr;
    Gameplay::Character::EnemyMoveController* mover = nullptr;
    Packages::Move::Scripts::NavMeshMoveController* navMesh = nullptr;
    Engine::NavMeshAgent* agent = nullptr;
    int arrivals = 0;
    int reached = 0;
    int unavailable = 0;
};

TEST_F(RivalMoverTest, ArrivedComesOnEveryFrameAtTheTargetUntilTheMoverIsDeactivated) {
    mover->SetTargetPosition({-4, 0, 2});
    mover->Activate();
    EXPECT_TRUE(mover->IsActive());
    int frames = 0;
    while (arrivals == 0 && frames < 200) {
        Frame();
        ++frames;
    }
    ASSERT_GT(arrivals, 0) << "the rival never arrived";
    EXPECT_NEAR(rival->GetNode().Position().z, 2.0f, agent->stoppingDistance + 0.05f);
    Frames(5);
    // The loop ended on the first arrival, so five more frames at one event each make 6.
    EXPECT_EQ(arrivals, 6);
    EXPECT_EQ(reached, 1) << "the wrapper reports each destination once";
    mover->Deactivate();
    Frames(5);
    EXPECT_EQ(arrivals, 6);
    EXPECT_FALSE(mover->IsActive());
}

TEST_F(RivalMoverTest, AtExactlyTheStoppingDistanceOnlyTheWrapperCountsItAsReached) {
    mover->SetTargetPosition({-4, 0, 5});
    mover->Activate();
    // The rival has to stand still, or it would walk inside the stopping distance during the
    // frames below. Copying RemainingDistance into stoppingDistance then makes the two exactly
    // equal, and at equality IsDestinationReached says no and Arrived stays silent, while
    // DestinationReached still fires once.
    navMesh->Stop();
    ASSERT_EQ(agent->PathStatus(), Engine::NavMeshPathStatus::PathComplete);
    agent->stoppingDistance = agent->RemainingDistance();
    EXPECT_FALSE(navMesh->IsDestinationReached());
    Frames(3);
    EXPECT_EQ(arrivals, 0);
    EXPECT_EQ(reached, 1);
}

TEST_F(RivalMoverTest, AWalkAskedOfADisabledAgentStartsTwoFramesLaterWithTheAgentBackOn) {
    agent->SetEnabled(false);
    const Engine::Vec3 start = rival->GetNode().Position();
    mover->SetTargetPosition({-4, 0, 6});
    mover->Activate();
    // The first frame leaves both agent and rival untouched; the second switches the agent on with
    // its destination set. A caller must not expect movement in the frame that follows Activate.
    Frame();
    EXPECT_FALSE(agent->Enabled());
    EXPECT_EQ(rival->GetNode().Position(), start);
    Frame();
    ASSERT_TRUE(agent->Enabled());
    EXPECT_NEAR(agent->Destination().z, 6.0f, 0.01f);
    Frames(10);
    EXPECT_GT(rival->GetNode().Position().z, start.z + 0.1f);
}

TEST_F(RivalMoverTest, AWarpWithTheAgentOffPlacesTheRacerAndTheAgentTakesItUpWhenBackOn) {
    TestSupport::LogCapture log;
    agent->SetEnabled(false);
    mover->Warp({-4, 0, 5});
    EXPECT_EQ(rival->GetNode().Position(), (Engine::Vec3{-4, 0, 5}));
    EXPECT_TRUE(log.Texts(Engine::LogLevel::Warning).empty()) << "nothing failed";
    agent->SetEnabled(true);
    mover->SetTargetPosition({-4, 0, 8});
    mover->Activate();
    Frames(30);
    EXPECT_GT(rival->GetNode().Position().z, 5.1f) << "the walk starts from the warped place";
}

TEST_F(RivalMoverTest, ADestinationOffTheMeshIsDroppedWhileTheMoverStaysActive) {
    mover->SetTargetPosition({-4, 0, 6});
    mover->Activate();
    // Read once the first walk is under way. The point at x 30 is off the mesh, so the second
    // Activate must leave this value exactly as it is.
    const Engine::Vec3 kept = agent->Destination();
    mover->SetTargetPosition({30, 0, 6});
    mover->Activate();
    EXPECT_TRUE(mover->IsActive());
    EXPECT_EQ(agent->Destination(), kept);
    Frames(150);
    EXPECT_NEAR(rival->GetNode().Position().z, 6.0f, 0.3f) << "the rival walks on to the kept destination";
}

TEST_F(RivalMoverTest, AnUnreachableDestinationIsReportedOnceAndNeverCountsAsReached) {
    // A row of trees across the whole ground, their carves closing every gap.
    for (int i = 0; i < 11; ++i) {
        AddTree({-6.5f + 1.3f * static_cast<float>(i), 0, 4}, 5);
    }
    Frame();
    mover->SetTargetPosition({-4, 0, 8});
    mover->Activate();
    Frames(3);
    EXPECT_EQ(unavailable, 1);
    EXPECT_EQ(reached, 0);
}

TEST_F(RivalMoverTest, TurningTowardsAPointIsLimitedPerFrameNeverOvershootsAndNeverTilts) {
    // 180 degrees a second over a frame of 0.1 seconds allows 18 degrees a call, so 5 calls make
    // the quarter turn of 90 and further calls add nothing.
    mover->rotationSpeed = 180.0f;
    agent->SetEnabled(false); // nothing else turns the rival
    struct Case {
        Engine::Vec3 offset;
        int calls;
        float yaw; // expected yaw after the calls, degrees
    };
    const std::vector<Case> cases = {
        {{1, 0, 0}, 1, 18.0f},   // a quarter turn right: one frame's worth
        {{1, 0, 0}, 5, 90.0f},   // there after five
        {{1, 0, 0}, 7, 90.0f},   // and no further
        {{1, 5, 0}, 5, 90.0f},   // a point above: the same yaw, no pitch
        {{0, 3, 0}, 3, 0.0f},    // straight above: nothing to turn to
        {{-1, 0, 0}, 2, -36.0f}, // left
    };
    for (const Case& c : cases) {
        rival->GetNode().SetRotation(Engine::Quat::Identity());
        for (int i = 0; i < c.calls; ++i) {
            // The frame comes first because its length is the time step from which RotateTo
            // reckons its limit.
            Frame(0.1f);
            mover->RotateTo(rival->GetNode().Position() + c.offset);
        }
        const Engine::Vec3 forward = rival->GetNode().Forward();
        const float yaw = std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f;
        EXPECT_NEAR(yaw, c.yaw, 0.05f) << c.offset.x << "," << c.offset.y << " x" << c.calls;
        EXPECT_NEAR(forward.y, 0.0f, 1e-5f) << "tilted";
        // A roll about the forward axis leaves forward.y at 0, so the up vector is needed to catch
        // it.
        EXPECT_NEAR(rival->GetNode().Up().y, 1.0f, 1e-5f) << "tilted";
    }
}

// The pattern is loaded by pointer and PickWith changes its rule in place, so it has to live as
// long as the rival does its picking and could not be a local of the constructor.
class RivalFinderTest : public RivalLevel {
protected:
    RivalFinderTest() {
        BuildCourse();
        rival = SpawnRival({-4, 0, 0});
        pattern.steps = {BehaviourStep{1.0f, 0.0f, {}, {}, {SortObstacleMethod::Min}}};
        rival->LoadBehaviour(&pattern, nullptr, false);
        finder = rival->TargetFinder();
        finder->Found.Add(this, [this](Obstacle* tree) { found.push_back(tree); });
    }
    // The pick of the rule over what the finder sees from where the rival stands.
    Obstacle* PickWith(SortObstacleMethod rule) {
        // With a single rule in the list, chance has no part in choosing the rule. Reset then lets
        // Find start afresh, so one fixture can be searched several times.
        pattern.steps[0].sortObstacleMethod = {rule};
        finder->Reset();
        finder->Find();
        return finder->Target();
    }
    // Depths along the lane, from the rival, of the search box's near and far faces as shipped.
    float NearFace() const { return finder->distance - finder->boxOverlapFinder->halfExtents.z; }
    float FarFace() const { return finder->distance + finder->boxOverlapFinder->halfExtents.z; }

    Gameplay::Character::Enemy* rival = nullptr;
    Gameplay::Character::EnemyStepTargetFinder* finder = nullptr;
    EnemyBehaviourAiPattern pattern;
    std::vector<Obstacle*> found;
};

TEST_F(RivalFinderTest, AWholeRowAheadIsPickedFromByTheStepsRule) {
    const float row = finder->distance;
    Obstacle* left = AddTree({-5.3f, 0, row}, 8);
    Obstacle* middle = AddTree({-4, 0, row}, 4);
    Obstacle* right = AddTree({-2.7f, 0, row}, 10);
    // Its health of 1 would win under Min if the box reached it, so the first pick also checks the
    // width of the search.
    AddTree({0, 0, row}, 1); // the next lane's tree is outside the box
    Frame();
    EXPECT_EQ(PickWith(SortObstacleMethod::Min), middle);
    EXPECT_EQ(PickWith(SortObstacleMethod::Max), right);
    // The healths in order are 4, 8 and 10, so Medium takes the 8.
    EXPECT_EQ(PickWith(SortObstacleMethod::Medium), left);
    EXPECT_EQ(found, (std::vector<Obstacle*>{middle, right, left}));
}

TEST_F(RivalFinderTest, ARowClippedByTheBoxIsSearchedAgainCentredOnIt) {
    // One tree of a row at the box's far edge; its row-mates stand beyond the box.
    const float clipped = FarFace() - 0.15f;
    AddTree({-4, 0, clipped}, 6);
    // This tree lies half a box's depth behind the clipped one, outside the first search. A second
    // box centred on the clipped tree ends at this tree's centre and so touches it, and its health
    // of 2 can beat 6 under Min only if it was seen.
    Obstacle* beyond = AddTree({-5.3f, 0, clipped + finder->boxOverlapFinder->halfExtents.z}, 2);
    Frame();
    EXPECT_EQ(PickWith(SortObstacleMethod::Min), beyond) << "the second search reaches the rest of the row";
}

TEST_F(RivalFinderTest, TheSecondSearchStandsEvenWhenItFindsFewerTrees) {
    // Two rows caught at the box's two ends: the second search, centred on one of them, loses the other,
    // so whichever the box met first both rules agree on it.
    Obstacle* near = AddTree({-4, 0, NearFace() + 0.15f}, 3);
    Obstacle* far = AddTree({-4, 0, FarFace() - 0.15f}, 9);
    Frame();
    Obstacle* byMin = PickWith(SortObstacleMethod::Min);
    Obstacle* byMax = PickWith(SortObstacleMethod::Max);
    // Merged results would give health 3 under Min and 9 under Max. Agreement alone would also
    // hold for two null picks, so this check comes first.
    ASSERT_TRUE(byMin == near || byMin == far);
    EXPECT_EQ(byMin, byMax);
}

TEST_F(RivalFinderTest, NoTreeAheadLeavesNoTargetAndRaisesNothing) {
    AddTree({-4, 0, FarFace() + 3.0f}, 3); // beyond the box
    Frame();
    EXPECT_EQ(PickWith(SortObstacleMethod::Min), nullptr);
    EXPECT_TRUE(found.empty());
}

} // namespace
} // namespace RivalTests
