/*
 * Follows a fill from the first throw to the last landing: logs are taken through a creator,
 * thrown one after another from a moving point to their spots, and given back to the pool on
 * reset. The tests step the scene in 0.02 s frames and watch the list of placed logs grow to learn
 * when each throw happened. The pause between throws is counted in frames of a 60 per second
 * clock, while flights are timed in seconds, so expected frame counts combine both.
 */
#include "log_capture.h"
#include "test_scene.h"

#include "engine/app/engine_types.h"
#include "engine/content/type_registry.h"
#include "engine/scene/node.h"
#include "game/composition/game_types.h"
#include "game/obstacles/fillable.h"
#include "game/obstacles/throw_object_with_scale.h"
#include "game/pool/pool_manager.h"
#include "game/pool/pool_object_creator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Ends when the awaited routine ends, so a test can see when a fill is over.
class FillWatcher : public Engine::Component {
public:
    // The wait runs as the watcher's own routine, so the fill itself is observed without being
    // changed.
    void Watch(Engine::RoutineHandle fill) { StartRoutine(Await(fill)); }
    bool done = false;

private:
    Engine::Routine Await(Engine::RoutineHandle fill) {
        co_await Engine::Wait(fill);
        done = true;
    }
};

// A raft-like node with a fillable of two pairs (three long logs, then two short ones), its creator and
// its flight, a pool, and a point the logs are thrown from.
class FillableTest : public TestSupport::SceneTest {
protected:
    FillableTest() {
        Engine::RegisterEngineTypes(Engine::TypeRegistry::Shared());
        Game::RegisterGameTypes(Engine::TypeRegistry::Shared());
        Engine::Node* poolNode = GetScene().CreateNode("Pool");
        pool = poolNode->AddComponent<Pool::PoolManager>();
        pool->freeContainer = GetScene().CreateNode("Free");

        // The raft is moved off the origin so that mixing up local and world positions of its
        // spots would show.
        raft = GetScene().CreateNode("Raft");
        raft->SetPosition({0, 0, 20});
        logs = GetScene().CreateNode("Logs", raft);
        creator = raft->AddComponent<Pool::PoolObjectCreator>();
        creator->holder = logs;
        flight = raft->AddComponent<Gameplay::ThrowObjectWithScale>();
        // A flight of 0.4 s is 20 frames; over it a log grows from a scale of 0.25 to 1.5.
        flight->duration = 0.4f;
        flight->scaleRange = {0.25f, 1.5f};
        fillable = raft->AddComponent<Gameplay::Fillable>();
        fillable->fillDelayFrames = 6;
        fillable->itemCreator = creator;
        fillable->throwObjectWithScale = flight;
        // Elements of a braced list are evaluated from left to right, so spots receives the three
        // long-log points first and the two short-log ones after them, matching the expected throw
        // order.
        fillable->parts = {Pair("LongLog", 3), Pair("ShortLog", 2)};
        from = GetScene().CreateNode("From");
        watcher = GetScene().CreateNode("Watcher")->AddComponent<FillWatcher>();
    }

    Gameplay::PartPointsPair Pair(const std::string& name, int spotCount) {
        Engine::Node* root = GetScene().CreateNodeForBuild(name);
        // The log template is built but never brought to life, and its node's name becomes the
        // group of the copies.
        Gameplay::PartPointsPair pair{root->AddComponent<Pool::PoolObject>(), {}};
        for (int i = 0; i < spotCount; ++i) {
            Engine::Node* spot = GetScene().CreateNode(name + "Spot" + std::to_string(i), raft);
            // Long logs get z = 1 and short ones z = -1, with x rising by one per spot.
            // LongLogSpot2, for example, is at {2, 0.5, 21} in the world.
            spot->SetLocalPosition({static_cast<float>(i), 0.5f, name == "LongLog" ? 1.0f : -1.0f});
            // Turns of 30, 60 and 90 degrees differ within a pair, so a log with its neighbour's
            // rotation would fail.
            spot->SetLocalRotation(Engine::Quat::Euler(0, 30.0f * static_cast<float>(i + 1), 0));
            pair.points.push_back(spot);
            spots.push_back(spot);
        }
        return pair;
    }

    Pool::PoolManager* pool;
    Engine::Node* raft;
    Engine::Node* logs;
    Pool::PoolObjectCreator* creator;
    Gameplay::ThrowObjectWithScale* flight;
    Gameplay::Fillable* fillable;
    Engine::Node* from;
    FillWatcher* watcher;
    std::vector<Engine::Node*> spots;
};

TEST_F(FillableTest, ThrowsEveryPairsLogsInSpotOrderOneEverySixFramesAndEndsWhenTheLastLands) {
    TestSupport::LogCapture log;
    watcher->Watch(fillable->StartRoutine(fillable->FillWaiter(from)));
    std::vector<int> throwFrames;
    for (int frame = 0; frame < 30; ++frame) {
        // The list is checked before each frame runs, so the recorded number is how many frames
        // have passed. The first throw happens as the routine starts, which gives 0.
        if (fillable->Placed().size() > throwFrames.size()) {
            throwFrames.push_back(frame);
        }
        Frame();
    }
    // 6 frames of a 60 frames-per-second clock: 0.1 s, five frames of this scene.
    EXPECT_EQ(throwFrames, (std::vector<int>{0, 5, 10, 15, 20}));
    ASSERT_EQ(fillable->Placed().size(), 5u);
    // After 30 frames 0.6 s have passed, and the log thrown at 0.4 s lands only at 0.8 s.
    EXPECT_FALSE(watcher->done) << "the last flight is still in the air";

    // The last log leaves at 0.4 s; the fill ends after one more pause and that log's flight.
    Frames(16);
    // The end is due at 0.4 + 0.1 + 0.4 = 0.9 s, or 45 frames. The loop's 30 and these 16 make 46.
    EXPECT_TRUE(watcher->done);
    const std::vector<std::string> groups{"LongLog", "LongLog", "LongLog", "ShortLog", "ShortLog"};
    for (size_t i = 0; i < groups.size(); ++i) {
        const Pool::PoolObject& placed = *fillable->Placed()[i];
        EXPECT_EQ(placed.Group(), groups[i]) << i;
        // Logs become children of the creator's holder, not of their spots. The spots share the
        // raft as parent with that holder, which lets local rotations be compared directly below.
        EXPECT_EQ(placed.Transform()->Parent(), logs) << i;
        EXPECT_NEAR((placed.Position() - spots[i]->Position()).Magnitude(), 0.0f, 1e-4f) << i;
        EXPECT_NEAR(Engine::Quat::Angle(placed.Transform()->LocalRotation(), spots[i]->LocalRotation()), 0.0f,
                    0.01f)
            << i;
        EXPECT_NEAR(placed.Transform()->LocalScale().x, 1.5f, 1e-4f) << i;
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
}

TEST_F(FillableTest, EachLogLeavesFromWhereTheThrowerIsAtItsThrowAtTheSmallScale) {
    // Flights long enough that one frame of flight is a negligible part of the way.
    flight->duration = 200.0f;
    std::vector<Engine::Vec3> throwerAt;
    fillable->Fill(from);
    for (int frame = 0; frame < 25; ++frame) {
        // This first check catches the throw made inside Fill, before the thrower moves. Later
        // throws happen during a frame, after the move, and are caught by the check that follows
        // it.
        if (fillable->Placed().size() > throwerAt.size()) {
            throwerAt.push_back(from->Position());
        }
        // Half a unit a frame over the five frames between throws puts the throw points 2.5 apart.
        from->Translate({0, 0, 0.5f});
        Frame();
        if (fillable->Placed().size() > throwerAt.size()) {
            throwerAt.push_back(from->Position());
        }
    }
    ASSERT_EQ(fillable->Placed().size(), 5u);
    ASSERT_EQ(throwerAt.size(), 5u);
    for (size_t i = 0; i < throwerAt.size(); ++i) {
        // The oldest log has flown at most 0.5 s of its 200 s, so its position and scale should
        // still be close to their starting values.
        const Pool::PoolObject& placed = *fillable->Placed()[i];
        EXPECT_LT((placed.Position() - throwerAt[i]).Magnitude(), 0.1f) << i; // throws stand 2.5 apart
        EXPECT_NEAR(placed.Transform()->LocalScale().x, 0.25f, 0.01f) << i;
    }
}

TEST_F(FillableTest, WithoutSpotsItThrowsNothingAndWaitsOneFlight) {
    // Neither pair has a template or a point, so the creator is not needed and only the final wait
    // remains.
    fillable->parts = {{}, Gameplay::PartPointsPair{}};
    watcher->Watch(fillable->StartRoutine(fillable->FillWaiter(from)));
    // 19 frames are 0.38 s, just under the 0.4 s flight; two more make 0.42 s.
    Frames(19);
    EXPECT_FALSE(watcher->done);
    Frames(2);
    EXPECT_TRUE(watcher->done);
    EXPECT_TRUE(fillable->Placed().empty());
}

TEST_F(FillableTest, ResetGivesEveryThrownLogBackToThePool) {
    fillable->Fill(from);
    // 60 frames are 1.2 s, past the 0.9 s a full fill takes, so no log is still in flight at the
    // reset.
    Frames(60);
    ASSERT_EQ(fillable->Placed().size(), 5u);
    // The references are copied first because Reset empties the list.
    const std::vector<Engine::Ref<Pool::PoolObject>> thrown = fillable->Placed();
    fillable->Reset();
    EXPECT_TRUE(fillable->Placed().empty());
    for (const auto& placed : thrown) {
        // Resting logs still exist: a reset hands them back for reuse and does not destroy them.
        ASSERT_NE(placed.Get(), nullptr);
        EXPECT_TRUE(placed->IsResting());
    }
}

} // namespace
