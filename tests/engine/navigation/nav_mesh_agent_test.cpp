/*
 * Drives agents through short simulated walks and checks their path state, position, velocity and
 * turning after a set number of frames. A test builds a level, places an agent, calls
 * SetDestination or Warp, then advances the scene with Frame or Frames. Path state can be read
 * straight after such a call, while walking and turning need frames to pass. The scaled-time test
 * fixes the default frame at 0.02 s, which turns the frame counts elsewhere into seconds. A last
 * test runs a whole race twice in separate scenes and compares the positions byte by byte, so
 * planning and carving have to stay deterministic.
 */
#include "log_capture.h"
#include "navigation_scene.h"

#include <cmath>
#include <cstring>

namespace NavigationTests {
namespace {

// Height is left out on purpose: a node slightly above or below its destination still counts as
// having arrived.
float GroundDistance(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// A corridor of ground 10 wide along z from -15 to 15.
class AgentTest : public NavigationTest {
protected:
    AgentTest() { level = MakeLevel({Ground(0, 0, 10, 30)}); }
    // Root of the finished level, kept so that a test can hang obstacles under it after the mesh
    // exists.
    Node* level;
};

TEST_F(AgentTest, PathGoesAroundACarvedTreeAndStraightThroughOnceTheTreeIsDisabled) {
    NavMeshObstacle* tree = AddTree(level, {0, 0, 0});
    NavMeshAgent* agent = AddAgent({0, 0, -10});

    ASSERT_TRUE(agent->SetDestination({0, 0, 10}));
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_TRUE(agent->HasPath());
    EXPECT_FALSE(agent->PathPending());
    const std::vector<Vec3> around = agent->PathCorners();
    // The corner list leaves out the agent's own position: a straight path has one corner, the
    // destination, so two or more mean a detour.
    ASSERT_GE(around.size(), 2u);
    EXPECT_GT(std::abs(around.front().x), 0.7f) << "the first corner skirts the tree";
    // The straight line is 20 long. One corner 0.7 to the side at half way gives 2 * sqrt(100 +
    // 0.49) = 20.05, just over the lower bound; the upper bound would allow a corner about 2.25 to
    // the side and so rules out a wide swing.
    EXPECT_GT(agent->RemainingDistance(), 20.02f);
    EXPECT_LT(agent->RemainingDistance(), 20.5f);

    // Walking the detour keeps clear of the trunk.
    float closest = Mathf::Infinity;
    for (int i = 0; i < 200; ++i) {
        Frame();
        closest = std::min(closest, GroundDistance(agent->GetNode().Position(), {0, 0, 0}));
    }
    EXPECT_GT(closest, 0.7f);

    // Felled while the agent walks back: the next frame's path is straight.
    ASSERT_TRUE(agent->SetDestination({0, 0, -10}));
    // Confirms that the way back is blocked as well; otherwise the straight path checked below
    // would prove nothing about the tree.
    ASSERT_GE(agent->PathCorners().size(), 2u);
    // No new SetDestination follows, so the agent has to replan by itself when the mesh changes
    // under its path.
    tree->SetEnabled(false);
    Frame();
    const std::vector<Vec3> straight = agent->PathCorners();
    ASSERT_EQ(straight.size(), 1u);
    EXPECT_NEAR(straight[0].x, 0.0f, 1e-3f);
    EXPECT_NEAR(straight[0].z, -10.0f, 1e-3f);
    // With one corner left, the path length has to equal the plain ground distance from wherever
    // the agent is now.
    EXPECT_NEAR(agent->RemainingDistance(), GroundDistance(agent->GetNode().Position(), {0, 0, -10}), 1e-3f);
}

TEST_F(AgentTest, ArrivesWithTheRemainingDistanceBelowTheStoppingDistanceAndRests) {
    NavMeshAgent* agent = AddAgent({1, 0, -10}, 0.5f);
    ASSERT_TRUE(agent->SetDestination({-1, 0, 8}));
    // Nothing stands in this corridor, so the path is the direct line: sqrt(2 * 2 + 18 * 18) =
    // 18.11.
    EXPECT_NEAR(agent->RemainingDistance(), GroundDistance({1, 0, -10}, {-1, 0, 8}), 1e-3f);

    float fastest = 0;
    // The condition also records the top speed as it is polled, so the two speed checks below
    // cover the whole walk up to the stopping distance.
    const int frames = FramesUntil([&] {
        fastest = std::max(fastest, agent->Velocity().Magnitude());
        return agent->RemainingDistance() < agent->stoppingDistance;
    });
    ASSERT_GT(frames, 0);
    EXPECT_LE(fastest, agent->speed + 1e-3f);
    // Together with the upper bound this shows that the agent reaches its full speed on the way
    // and does not overshoot it.
    EXPECT_NEAR(fastest, agent->speed, 1e-3f);

    // The loop ends as soon as the agent is inside the stopping distance, while it may still be
    // moving; 30 more frames (0.6 s) let it brake before the resting position is read.
    Frames(30);
    const Vec3 rest = agent->GetNode().Position();
    EXPECT_EQ(agent->Velocity(), Vec3::Zero());
    EXPECT_LT(agent->RemainingDistance(), 0.5f);
    EXPECT_GT(agent->RemainingDistance(), 0.3f) << "comes to rest just inside the stopping distance";
    EXPECT_LT(GroundDistance(rest, {-1, 0, 8}), 0.5f);
    EXPECT_NEAR(rest.y, 0.0f, 0.01f);
    // Arriving does not drop the path. Callers detect arrival by comparing RemainingDistance with
    // stoppingDistance, not by waiting for HasPath to turn false.
    EXPECT_TRUE(agent->HasPath());
    Frames(30);
    // Compared exactly, so even a tiny drift at rest fails.
    EXPECT_EQ(agent->GetNode().Position(), rest);
}

TEST_F(AgentTest, WithoutAStoppingDistanceTheAgentEndsOnTheDestination) {
    NavMeshAgent* agent = AddAgent({0, 0, -3});
    ASSERT_TRUE(agent->SetDestination({2, 0, 3}));
    Frames(200);
    EXPECT_LT(GroundDistance(agent->GetNode().Position(), {2, 0, 3}), 1e-3f);
    EXPECT_LT(agent->RemainingDistance(), 1e-3f);
    EXPECT_EQ(agent->Velocity(), Vec3::Zero());
}

struct UnreachableCase {
    // Becomes the suffix of the test name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    Vec3 destination;
    Vec3 end; // where the partial path ends
};

class PartialPath : public NavigationTest, public ::testing::WithParamInterface<UnreachableCase> {};

TEST_P(PartialPath, EndsAtTheReachablePointNearestToTheDestinationAndTheAgentWalksThere) {
    // The ground (z up to 10) and an island beyond a gap of five (z from 15).
    MakeLevel({Ground(0, 0, 10, 20), Ground(0, 20, 10, 10)});
    NavMeshAgent* agent = AddAgent({0, 0, -5});
    // A destination that cannot be reached is still accepted; only PathStatus tells that the path
    // stops short of it.
    ASSERT_TRUE(agent->SetDestination(GetParam().destination));
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_TRUE(agent->HasPath());
    // A partial path has a real length. Infinity is the answer for an invalid path, as the surface
    // tests show.
    EXPECT_TRUE(std::isfinite(agent->RemainingDistance()));

    Frames(300);
    const Vec3 end = agent->GetNode().Position();
    // The ground ends at z = 10 and the mesh keeps the agent radius of 0.5 away from it, which
    // gives 9.5. The tolerance covers one 0.25 voxel. For the destination at z = 60 the island is
    // closer, yet the path has to end on the near side because the gap cannot be crossed.
    EXPECT_NEAR(end.x, GetParam().end.x, 0.3f);
    EXPECT_NEAR(end.z, GetParam().end.z, 0.3f);
    EXPECT_EQ(agent->Velocity(), Vec3::Zero());
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathPartial);
}

INSTANTIATE_TEST_SUITE_P(Destinations, PartialPath,
                         ::testing::Values(UnreachableCase{"OnAnIsland", {0, 0, 20}, {0, 0, 9.5f}},
                                           UnreachableCase{"FarOffTheMesh", {2, 0, 60}, {2, 0, 9.5f}}),
                         [](const ::testing::TestParamInfo<UnreachableCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(AgentTest, StoppingHaltsAtOnceAndKeepsThePathUntilReleased) {
    NavMeshAgent* agent = AddAgent({0, 0, -10});
    ASSERT_TRUE(agent->SetDestination({0, 0, 10}));
    Frames(50);
    agent->SetIsStopped(true);
    // No frame has run since the call, so stopping cuts the velocity directly instead of braking
    // over time.
    EXPECT_EQ(agent->Velocity(), Vec3::Zero());
    const Vec3 stoppedAt = agent->GetNode().Position();
    const float remaining = agent->RemainingDistance();
    Frames(20);
    EXPECT_EQ(agent->GetNode().Position(), stoppedAt);
    EXPECT_TRUE(agent->IsStopped());
    EXPECT_TRUE(agent->HasPath());
    EXPECT_EQ(agent->Destination(), (Vec3{0, 0, 10}));
    EXPECT_FLOAT_EQ(agent->RemainingDistance(), remaining);

    // A new destination is planned at once but leaves the stop flag to its owner.
    ASSERT_TRUE(agent->SetDestination({3, 0, -12}));
    Frames(5);
    EXPECT_EQ(agent->GetNode().Position(), stoppedAt);
    // The agent was heading for z = 10 when it stopped, so a falling z after the release shows
    // that it follows the destination set during the stop, not the old one.
    agent->SetIsStopped(false);
    Frames(5);
    EXPECT_LT(agent->GetNode().Position().z, stoppedAt.z);
}

TEST_F(AgentTest, WarpPlacesTheAgentOnTheMeshWithoutAPath) {
    NavMeshAgent* agent = AddAgent({0, 0, -10});
    ASSERT_TRUE(agent->SetDestination({0, 0, 10}));
    Frames(10);

    ASSERT_TRUE(agent->Warp({2, 0.3f, 5}));
    // A reference, so later reads through it see the node's current position.
    const Node& node = agent->GetNode();
    EXPECT_NEAR(node.Position().x, 2.0f, 1e-4f);
    // The requested height of 0.3 is replaced by the height of the mesh below it.
    EXPECT_NEAR(node.Position().y, 0.0f, 0.01f);
    EXPECT_NEAR(node.Position().z, 5.0f, 1e-4f);
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->RemainingDistance(), 0.0f);
    EXPECT_EQ(agent->Velocity(), Vec3::Zero());
    const Vec3 warped = node.Position();
    Frames(10);
    EXPECT_EQ(node.Position(), warped);

    EXPECT_FALSE(agent->Warp({40, 0, 5})) << "no mesh near";
    // A failed warp leaves the node where it was. The distance of 3 checked next, from z = 5 to z
    // = 8, shows that planning also still starts from there.
    EXPECT_EQ(node.Position(), warped);
    ASSERT_TRUE(agent->SetDestination({2, 0, 8}));
    EXPECT_NEAR(agent->RemainingDistance(), 3.0f, 1e-3f);
}

TEST_F(AgentTest, CallsOnADisabledAgentDoNothingAndAnswerDefaults) {
    // Installed before the first call so that the check at the end covers the whole test: calls on
    // a disabled agent are ignored without a log line.
    TestSupport::LogCapture log;
    NavMeshAgent* agent = AddAgent({0, 0, -10});
    ASSERT_TRUE(agent->SetDestination({0, 0, 10}));
    Frames(10);
    const Vec3 at = agent->GetNode().Position();

    for (const bool byNode : {false, true}) {
        SCOPED_TRACE(byNode ? "node deactivated" : "agent disabled");
        if (byNode) {
            agent->GetNode().SetActive(false);
        } else {
            agent->SetEnabled(false);
        }
        EXPECT_FALSE(agent->SetDestination({0, 0, 5}));
        EXPECT_FALSE(agent->Warp({1, 0, 1}));
        agent->SetIsStopped(false);
        agent->ResetPath();
        EXPECT_FALSE(agent->HasPath());
        // Zero and PathComplete are the defaults of an agent that is switched off. An enabled
        // agent without a usable mesh answers infinity and PathInvalid instead, so callers can
        // tell the two apart.
        EXPECT_EQ(agent->RemainingDistance(), 0.0f);
        EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
        EXPECT_EQ(agent->Velocity(), Vec3::Zero());
        EXPECT_TRUE(agent->PathCorners().empty());
        Frames(10);
        EXPECT_EQ(agent->GetNode().Position(), at);
        if (byNode) {
            agent->GetNode().SetActive(true);
        } else {
            agent->SetEnabled(true);
        }
        // Enabling does not bring the old destination back; the owner has to call SetDestination
        // again, as happens below.
        EXPECT_FALSE(agent->HasPath()) << "disabling dropped the path";
    }
    EXPECT_TRUE(log.Lines().empty());

    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    Frames(5);
    EXPECT_GT(agent->GetNode().Position().z, at.z);
}

TEST_F(AgentTest, NodeMovedDirectlyStaysWhereItWasPutAndTheAgentGoesOnFromThere) {
    NavMeshAgent* agent = AddAgent({0, 0, -10});
    Node& node = agent->GetNode();
    Frames(3);
    node.SetPosition({3, 0.4f, -2});
    Frames(10);
    // The height of 0.4 is kept as well, so an idle agent does not pull its node down to the mesh.
    EXPECT_EQ(node.Position(), (Vec3{3, 0.4f, -2})) << "an agent without a path leaves its node alone";

    ASSERT_TRUE(agent->SetDestination({3, 0, 10}));
    Frames(20);
    node.SetPosition({-3, 0, 0});
    Frame();
    // One frame after the jump the node is still near x = -3 and has advanced less than 0.2 in z:
    // it walks on from the new place and is not drawn back to the old path.
    EXPECT_NEAR(node.Position().x, -3.0f, 0.2f);
    EXPECT_GT(node.Position().z, 0.0f);
    EXPECT_LT(node.Position().z, 0.2f);
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
    Frames(300);
    EXPECT_LT(GroundDistance(node.Position(), {3, 0, 10}), 1e-3f);
}

TEST_F(AgentTest, UpdateRotationTurnsTheNodeTowardsItsMovementAtTheAngularSpeed) {
    NavMeshAgent* agent = AddAgent({-3, 0, 0});
    agent->angularSpeed = 90;
    Node& node = agent->GetNode();
    ASSERT_TRUE(agent->SetDestination({3, 0, 0})); // along +x: a quarter turn from facing +z

    Frame(0.1f);
    // 90 degrees per second for 0.1 s makes 9 degrees.
    EXPECT_NEAR(node.EulerAngles().y, 9.0f, 0.01f);
    EXPECT_NEAR(node.EulerAngles().x, 0.0f, 0.01f);
    EXPECT_NEAR(node.EulerAngles().z, 0.0f, 0.01f);
    Frames(10, 0.1f);
    // Ten more frames would add another 90 and reach 99, so the turn has to stop at the direction
    // of movement.
    EXPECT_NEAR(node.EulerAngles().y, 90.0f, 0.01f);

    agent->updateRotation = false;
    ASSERT_TRUE(agent->SetDestination({-3, 0, 0}));
    Frames(10, 0.1f);
    // The agent now walks towards -x, but its yaw stays where the previous walk left it.
    EXPECT_NEAR(node.EulerAngles().y, 90.0f, 0.01f);
}

TEST_F(AgentTest, MovesOnScaledTime) {
    NavMeshAgent* agent = AddAgent({0, 0, -10});
    // High enough to reach full speed almost at once, so the distance below can be computed as
    // speed times time.
    agent->acceleration = 1000;
    ASSERT_TRUE(agent->SetDestination({0, 0, 10}));
    GetScene().GetClock().SetTimeScale(0);
    Frames(10);
    EXPECT_EQ(agent->GetNode().Position().z, -10.0f);
    GetScene().GetClock().SetTimeScale(2);
    Frames(10);
    // Ten frames of 0.02 s are 0.2 s, doubled by the time scale to 0.4 s.
    EXPECT_NEAR(agent->GetNode().Position().z, -10.0f + 2 * 0.2f * agent->speed, 0.05f);
}

// Two rivals walking through trees that fall and stand again: positions must repeat bit for bit.
std::vector<Vec3> RunRace(NavigationTest& test, Scene& scene) {
    (void)test;
    // Trees are added while the build is still open; CompleteBuild then finishes the level with
    // all 60 in place, before the rivals are warped onto it.
    Node* level = scene.CreateNodeForBuild("Level");
    level->AddComponent<NavMeshSurface>();
    Node* ground = scene.CreateNode("Ground", level);
    // The box is 1 thick and centred at -0.5, so its top lies at y = 0 and it spans z from 0 to
    // 100.
    ground->SetPosition({0, -0.5f, 50});
    ground->AddComponent<BoxCollider>(Vec3{15, 1, 100});
    std::vector<NavMeshObstacle*> trees;
    for (int row = 0; row < 20; ++row) {
        for (int lane = 0; lane < 3; ++lane) {
            Node* tree = scene.CreateNode("Tree", level);
            // Rows shift sideways by -0.8, 0 or 0.8 in turn, so no lane is a straight line. Row 3,
            // lane 2 stands at x = 5 - 0.8 = 4.2, z = 18.5.
            tree->SetPosition({-5.0f + 5.0f * lane + (row % 3 - 1) * 0.8f, 0, 5.0f + 4.5f * row});
            trees.push_back(tree->AddComponent<NavMeshObstacle>());
        }
    }
    scene.CompleteBuild(level);
    std::vector<NavMeshAgent*> agents;
    for (float x : {-5.0f, 5.0f}) {
        Node* rival = scene.CreateNode("Rival");
        auto* agent = rival->AddComponent<NavMeshAgent>();
        agent->stoppingDistance = 0.3f;
        agent->Warp({x, 0, 1});
        agent->SetDestination({x, 0, 99});
        agents.push_back(agent);
    }
    std::vector<Vec3> trace;
    for (int frame = 0; frame < 600; ++frame) {
        if (frame % 25 == 0) {
            // Steps through the trees seven at a time: frame 225 gives 9 * 7 = 63, and 63 % 60
            // picks tree 3. As 7 and 60 share no factor, the 24 switches of a run hit 24 different
            // trees. The choice depends on the frame number alone, which keeps both runs
            // identical.
            NavMeshObstacle* tree = trees[static_cast<size_t>(frame / 25 * 7) % trees.size()];
            tree->SetEnabled(!tree->Enabled());
        }
        scene.Tick(0.02f);
        for (NavMeshAgent* agent : agents) {
            // Both rivals are recorded in a fixed order after each tick, giving 1200 positions per
            // run.
            trace.push_back(agent->GetNode().Position());
        }
    }
    return trace;
}

TEST_F(NavigationTest, SameInputsGiveTheSamePositionsEveryRun) {
    const std::vector<Vec3> first = RunRace(*this, GetScene());
    // The second run needs a new scene, and GetScene is called again to obtain it.
    ResetScene();
    const std::vector<Vec3> second = RunRace(*this, GetScene());
    ASSERT_EQ(first.size(), second.size());
    // Stricter than comparing floats with a tolerance: a difference in the last bit fails. The
    // sizes are asserted first because memcmp reads the length of the first trace from both.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(Vec3)), 0);
    EXPECT_GT(first.back().z, 30.0f) << "the rivals got somewhere";
}

} // namespace
} // namespace NavigationTests
