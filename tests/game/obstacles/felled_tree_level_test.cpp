/*
 * Fells trees in a three-lane level and follows what each fall leaves behind: hidden parts, an
 * opened lane and a pooled effect. Both tests add the same level source, instantiate it and run a
 * frame before they touch a tree. Damage goes straight to a tree through TakeDamage, and the
 * tree's `effect` reference then leads to the pooled object. Frames moves the scene on, so that
 * effects can finish and the rival can walk.
 */
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_path_status.h"
#include "engine/render/particle_system.h"
#include "game/character/deal_damage_info.h"
#include "game/pool/pool_effect.h"
#include "tree_level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ObstacleTests {
namespace {

using Gameplay::Character::DealDamageInfo;
using Gameplay::Obstacles::Obstacle;

// Three narrow lanes on the ground layer with one shipped tree across each (a row at z = 6), and a rival
// at the start of the middle lane. Each tree's carve cuts its lane through.
constexpr const char* kLevel = R"({"nodes": [{"name": "Lanes",
    "components": [{"type": "NavMeshSurface", "fields": {"layerMask": ["Ground"], "agentRadius": 0.3,
                                                         "cellSize": 0.1, "tileSize": 64}}],
    "children": [
        {"name": "Lane0", "layer": "Ground", "position": [-4, -0.5, 5],
         "components": [{"type": "BoxCollider", "fields": {"size": [1.4, 1, 24]}}]},
        {"name": "Lane1", "layer": "Ground", "position": [0, -0.5, 5],
         "components": [{"type": "BoxCollider", "fields": {"size": [1.4, 1, 24]}}]},
        {"name": "Lane2", "layer": "Ground", "position": [4, -0.5, 5],
         "components": [{"type": "BoxCollider", "fields": {"size": [1.4, 1, 24]}}]},
        {"name": "Pine0", "prefab": "prefabs/trees/pine_tree.json", "position": [-4, 0, 6]},
        {"name": "Pine1", "prefab": "prefabs/trees/pine_tree.json", "position": [0, 0, 6]},
        {"name": "Birch2", "prefab": "prefabs/trees/birch_tree.json", "position": [4, 0, 6]},
        {"name": "Rival", "position": [0, 0, -4], "components": [{"type": "NavMeshAgent",
            "fields": {"speed": 4, "radius": 0.3, "height": 1.6, "stoppingDistance": 0.1}}]}
    ]}]})";

// The same destination is asked for before and after the fall, so the change in path status can
// only come from the tree.
TEST_F(TreeScene, AFelledTreeHidesWithItsPooledEffectAndOpensItsLane) {
    assets.AddSource("levels/tree_row.json", kLevel);
    Engine::Node* level = assets.Instantiate("levels/tree_row.json", GetScene());
    ASSERT_NE(level, nullptr);
    Frame();
    Obstacle* pine = level->Find("Pine1")->GetComponent<Obstacle>();
    auto* rival = level->Find("Rival")->GetComponent<Engine::NavMeshAgent>();
    const Engine::Vec3 pastTheRow{0, 0, 14};
    rival->SetDestination(pastTheRow);
    // Guards the later check: if the lane were open from the start, a complete path after the fall
    // would prove nothing.
    ASSERT_NE(rival->PathStatus(), Engine::NavMeshPathStatus::PathComplete)
        << "the standing pine closes the lane";

    std::vector<std::string> events;
    // Both handlers write to the local `events` and are registered under `this`, the key by which
    // they are removed before the list goes out of scope.
    channel->Destroyed.Add(this,
                           [&](Obstacle& tree) { events.push_back("destroyed " + tree.GetNode().Name()); });
    channel->TakeDamage.Add(this, [&](const DealDamageInfo& info) {
        events.push_back("damage " + info.TakeDamageObject->GetNode().Name() + " " +
                         std::to_string(info.Damage));
    });
    // The two hits add up to the full health even when it is odd: for 5 they are 2 and 3. The
    // first leaves the tree standing and returns true, the second fells it and returns false.
    const int max = pine->Health()->Max();
    EXPECT_TRUE(pine->TakeDamage(DealDamageInfo(pine, {}, {0, 1, 5.6f}, max / 2, false, false)));
    EXPECT_FALSE(pine->TakeDamage(DealDamageInfo(pine, {}, {0, 1, 5.6f}, max - max / 2, true, false)));
    // For the killing hit the destruction is announced ahead of the damage, so listeners to
    // TakeDamage already see a felled tree.
    EXPECT_EQ(events, (std::vector<std::string>{"damage Pine1 " + std::to_string(max / 2), "destroyed Pine1",
                                                "damage Pine1 " + std::to_string(max - max / 2)}));
    channel->Destroyed.Remove(this);
    channel->TakeDamage.Remove(this);

    // Hidden: the listed parts are gone, the tree's node stays.
    for (const char* part : {"Model", "Trunk", "Faces"}) {
        EXPECT_FALSE(pine->GetNode().Find(part)->ActiveSelf()) << part;
    }
    // The effect plays as a child of the tree, so switching off the tree's own node would switch
    // the effect off too.
    EXPECT_TRUE(pine->GetNode().ActiveInHierarchy());
    EXPECT_FALSE(pine->GetNode().GetComponent<Engine::NavMeshObstacle>()->Enabled());
    Obstacle* neighbour = level->Find("Pine0")->GetComponent<Obstacle>();
    EXPECT_TRUE(neighbour->GetNode().Find("Trunk")->ActiveSelf()) << "only the felled tree hides";

    auto* effect = pine->effect.Get();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->GetNode().ActiveInHierarchy());
    EXPECT_TRUE(effect->particleSystem->IsPlaying());

    // Sets the destination again to get a path over the mesh as it is now, without the carve.
    rival->SetDestination(pastTheRow);
    EXPECT_EQ(rival->PathStatus(), Engine::NavMeshPathStatus::PathComplete) << "the carve is gone";
    Frames(60);
    EXPECT_TRUE(effect->IsResting()) << "the effect went back to the pool after its cycle";
    EXPECT_EQ(effect->GetNode().Parent(), GetScene().Find("Free"));
    // From z = -4 to z = 14 at full speed takes 18 / 4 = 4.5 seconds. The 60 frames above already
    // count towards the walk, and the 0.2 tolerance leaves room for the stopping distance of 0.1.
    Frames(250); // 18 units at speed 4, with its acceleration
    EXPECT_NEAR(rival->GetNode().Position().z, pastTheRow.z, 0.2f)
        << "the rival walked through the tree's place";
}

// A felled tree's effect rests in the pool where nothing takes it again, so it goes when its tree goes:
// resting, it is discarded from the pool; still playing under the tree, it goes with it; taken out of the
// pool by another user meanwhile, it is that user's and stays.
TEST_F(TreeScene, AFelledEffectGoesWithItsTreeUnlessAnotherUserTookIt) {
    assets.AddSource("levels/tree_row.json", kLevel);
    Engine::Node* level = assets.Instantiate("levels/tree_row.json", GetScene());
    ASSERT_NE(level, nullptr);
    Frame();
    // Fells the named tree with one hit of its full health and hands back the effect it started.
    // Callers keep it in a Ref, which tests false once the object is destroyed.
    auto fell = [&](const char* name) {
        Obstacle* tree = level->Find(name)->GetComponent<Obstacle>();
        tree->TakeDamage(DealDamageInfo(tree, {}, {0, 1, 5.6f}, tree->Health()->Max(), false, false));
        return tree->effect.Get();
    };
    Pool::PoolManager* pool = Pool::PoolManager::Instance();
    Engine::Node* free = GetScene().Find("Free");

    // The three effects are brought into their states in this order: Birch2's rests first and so
    // is the oldest in the pool, then Pine0's rests, and Pine1's is started last.
    Engine::Ref<Pool::PoolEffect> taken = fell("Birch2");
    Frames(60);
    ASSERT_TRUE(taken->IsResting());
    Engine::Ref<Pool::PoolEffect> resting = fell("Pine0");
    Frames(60);
    ASSERT_TRUE(resting->IsResting());
    // Two at rest shows that Pine0 got an effect of its own and did not reuse the one Birch2 had
    // put back.
    ASSERT_EQ(pool->RestingCount("FelledTreeEffect"), 2u);
    Engine::Node* user = GetScene().CreateNode("User");
    ASSERT_EQ(pool->PopOrCreate(taken.Get(), user), taken.Get()) << "the oldest resting one is handed out";

    ASSERT_EQ(pool->RestingCount("FelledTreeEffect"), 1u);
    // No frame runs between this fall and the level's destruction, so this effect is still under
    // its tree when the tree goes.
    Engine::Ref<Pool::PoolEffect> playing = fell("Pine1");
    ASSERT_TRUE(playing->GetNode().IsChildOf(level->Find("Pine1")));

    // The references are looked at only after a further frame, when the destruction has been
    // carried through.
    GetScene().Destroy(level);
    Frame();
    EXPECT_FALSE(resting) << "discarded with its tree";
    EXPECT_FALSE(playing) << "went with its tree";
    EXPECT_EQ(pool->RestingCount("FelledTreeEffect"), 0u);
    EXPECT_EQ(free->ChildCount(), 0u);
    // Stops the test here if the effect is gone, since the next line reads through the reference.
    ASSERT_TRUE(taken) << "in another user's hands";
    EXPECT_EQ(taken->GetNode().Parent(), user);
}

} // namespace
} // namespace ObstacleTests
