/*
 * Checks how a pool hands out, takes back and prefills objects that share a name. A take looks at
 * the front of the queue for the template's name and copies the template when nothing usable is
 * there. A push deactivates the object, parks it under the free container and appends it to the
 * queue for its node's name. Tests that need a node to be really gone call Destroy and then run a
 * Frame, while one test leaves the Frame out on purpose to check the state in between. gtest
 * builds the fixture anew for each test, so queues and counts start empty.
 */
#include "pool_test_support.h"

#include "log_capture.h"
#include "math_print.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::Quat;
using Engine::Ref;
using Engine::Vec3;
using Pool::PoolManager;
using Pool::PoolObject;
using PoolTest::RecordingObject;

class PoolManagerTest : public PoolTest::PoolScene {
protected:
    // The base constructor has already registered RecordingObject and built the pool and its
    // containers, so only the template is added here. The "Shine" child is there to show that a
    // copy takes the template's whole tree.
    PoolManagerTest() {
        coin = MakeTemplate<RecordingObject>("Coin");
        coin->GetNode().CreateChild("Shine");
    }
    // Without a parent the copy or reused object is taken with a null parent, which suits tests
    // that check only which object comes back.
    RecordingObject* Take(Engine::Node* parent = nullptr) { return pool->PopOrCreate(coin, parent); }

    // The template that takes are copied from. It is built without being brought to life and is
    // itself never pushed, so it doesn't show up in the resting counts.
    RecordingObject* coin;
};

TEST_F(PoolManagerTest, FirstTakeCopiesUnderTheTemplatesNameAndAPushedObjectComesBackPlacedAndActive) {
    Engine::Node* lane = GetScene().CreateNode("Lane");
    // The parent stands away from the origin, so a position applied as local would end at z 103
    // and fail the world-space check below.
    lane->SetPosition({0, 0, 100});
    RecordingObject* first = pool->PopOrCreate(coin, {1, 2, 3}, Quat::Euler(0, 90, 0), lane);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, coin);
    EXPECT_EQ(first->GetNode().Name(), "Coin") << "no suffix: the copy's group is the template's";
    EXPECT_EQ(first->Group(), coin->Group());
    EXPECT_NE(first->GetNode().Find("Shine"), nullptr) << "the whole tree is copied";
    EXPECT_EQ(first->GetNode().Parent(), lane);
    EXPECT_TRUE(TestSupport::Near(first->Position(), {1, 2, 3})) << "placed in world space";
    EXPECT_TRUE(TestSupport::SameRotation(first->Rotation(), Quat::Euler(0, 90, 0)));
    EXPECT_TRUE(first->GetNode().ActiveInHierarchy());
    EXPECT_EQ(first->creates, 1);
    EXPECT_TRUE(first->cachedAtPop) << "the copy was created (node cached) before it was taken";

    // A push through the object finds the pool by itself and files the object under its own node's
    // name, which is why the copy must keep the name "Coin" without a suffix.
    first->Push();
    EXPECT_FALSE(first->GetNode().ActiveSelf());
    EXPECT_EQ(first->GetNode().Parent(), free);
    EXPECT_TRUE(first->IsResting());
    EXPECT_EQ(pool->RestingCount("Coin"), 1u);

    // A different pose and parent from the first take show that a reused object is placed afresh
    // and keeps nothing of its earlier use.
    RecordingObject* again = pool->PopOrCreate(coin, {-4, 0, 7}, Quat::Euler(0, -45, 0), world);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->GetNode().Parent(), world);
    EXPECT_TRUE(TestSupport::Near(again->Position(), {-4, 0, 7}));
    EXPECT_TRUE(TestSupport::SameRotation(again->Rotation(), Quat::Euler(0, -45, 0)));
    EXPECT_TRUE(again->GetNode().ActiveInHierarchy());
    EXPECT_FALSE(again->IsResting());
    EXPECT_EQ(pool->RestingCount("Coin"), 0u);
    EXPECT_EQ(again->creates, 1) << "reused, not copied again";
    // The pop hook runs on each take, for the copy as well as for the reuse, whereas the create
    // hook ran only for the copy.
    EXPECT_EQ(again->pops, 2);
}

TEST_F(PoolManagerTest, TheFormWithoutPlacementUsesTheOriginAndTheIdentityRotation) {
    // The template's own pose and the parent's offset are both set away from zero, so that neither
    // can leak into the result unnoticed. Under a parent at y 10, a copy at the world origin has
    // to get a local y of -10.
    coin->GetNode().SetLocalPosition({5, 5, 5});
    coin->GetNode().SetLocalRotation(Quat::Euler(30, 0, 0));
    world->SetPosition({0, 10, 0});
    RecordingObject* made = Take(world);
    EXPECT_TRUE(TestSupport::Near(made->Position(), Vec3::Zero()));
    EXPECT_TRUE(TestSupport::SameRotation(made->Rotation(), Quat::Identity()));

    // Moved before the push, so the origin found after the next take can only come from the take
    // itself.
    made->SetPosition({3, 3, 3});
    made->Push();
    RecordingObject* reused = Take(world);
    ASSERT_EQ(reused, made);
    EXPECT_TRUE(TestSupport::Near(reused->Position(), Vec3::Zero()));
}

TEST_F(PoolManagerTest, ObjectsComeBackInTheOrderTheyWerePushed) {
    RecordingObject* a = Take(world);
    RecordingObject* b = Take(world);
    RecordingObject* c = Take(world);
    // The push order b, c, a differs from the order of creation, so a queue sorted by age or used
    // as a stack would fail here.
    b->Push();
    c->Push();
    a->Push();
    EXPECT_EQ(Take(), b);
    EXPECT_EQ(Take(), c);
    EXPECT_EQ(Take(), a);
    RecordingObject* fresh = Take();
    EXPECT_TRUE(fresh != a && fresh != b && fresh != c);
}

// The queue of a name starts with room for four: pushes that wrap round its end and then outgrow it
// still come back oldest first.
TEST_F(PoolManagerTest, TheOrderHoldsWhenTheQueueGrowsAfterWrappingRound) {
    // All seven are taken before the first push; otherwise a later take would reuse a pushed
    // object instead of making a new copy.
    std::vector<RecordingObject*> taken;
    for (int i = 0; i < 7; ++i) {
        taken.push_back(Take(world));
    }
    // Four pushes fill the initial room exactly.
    for (int i = 0; i < 4; ++i) {
        taken[i]->Push();
    }
    // Two takes free the two front slots, leaving objects 2 and 3 resting.
    EXPECT_EQ(Take(world), taken[0]);
    EXPECT_EQ(Take(world), taken[1]);
    // Objects 4 and 5 bring the queue back to four entries by wrapping into the freed slots.
    // Object 6 is the fifth and forces the growth, which has to unroll the wrapped entries into
    // the order 2, 3, 4, 5, 6.
    taken[4]->Push();
    taken[5]->Push();
    taken[6]->Push();
    for (int i = 2; i < 7; ++i) {
        EXPECT_EQ(Take(world), taken[i]) << "take " << i - 1;
    }
    EXPECT_EQ(pool->RestingCount("Coin"), 0u);
}

TEST_F(PoolManagerTest, AnObjectDestroyedWhileRestingIsSkippedAndOnlyItsEntryIsUsedUp) {
    RecordingObject* doomed = Take(world);
    RecordingObject* survivor = Take(world);
    doomed->Push();
    survivor->Push();
    GetScene().Destroy(&doomed->GetNode());
    Frame();
    // Destroying a resting object does not remove its entry, so the count still includes it until
    // a take reaches it.
    ASSERT_EQ(pool->RestingCount("Coin"), 2u);

    // The take doesn't search on to the survivor behind the destroyed entry: it drops that one
    // entry and copies. The count therefore falls from 2 to 1 and the survivor is left for the
    // next take.
    RecordingObject* replacement = Take(world);
    ASSERT_NE(replacement, nullptr);
    EXPECT_NE(replacement, survivor) << "the destroyed front entry is dropped and a new copy made";
    EXPECT_EQ(replacement->GetNode().Name(), "Coin");
    EXPECT_EQ(pool->RestingCount("Coin"), 1u);
    EXPECT_EQ(Take(world), survivor);

    survivor->Push();
    // No Frame follows this Destroy, so the node's destruction is still pending when the take
    // below examines it.
    GetScene().Destroy(&survivor->GetNode());
    RecordingObject* instead = Take(world);
    EXPECT_NE(instead, survivor) << "one whose destruction is pending counts as destroyed already";
    EXPECT_EQ(pool->RestingCount("Coin"), 0u);
}

TEST_F(PoolManagerTest, PushingAnObjectThatAlreadyRestsIsIgnored) {
    RecordingObject* a = Take(world);
    a->Push();
    a->Push();
    // The same rule holds when the pool is called directly with a name, not just through the
    // object's own Push.
    pool->Push("Coin", *a);
    EXPECT_EQ(pool->RestingCount("Coin"), 1u);
    EXPECT_EQ(a->pushes, 1) << "its push hook ran once";
    EXPECT_EQ(Take(), a);
    // The only entry was used up by the take above, so this one has to copy. A doubled entry would
    // have returned the same object again.
    EXPECT_NE(Take(), a) << "never handed to two users at once";
}

TEST_F(PoolManagerTest, AnObjectOfAnotherKindUnderTheNameCountsAsNothingResting) {
    // A second template with the same name but another component type shares the queue, since
    // queues are told apart by name alone.
    auto* impostor = MakeTemplate<PoolTest::OtherKind>("Coin");
    PoolTest::OtherKind* other = pool->PopOrCreate(impostor, world);
    ASSERT_NE(other, nullptr);
    other->Push();

    // Capturing starts just before the mismatched take, so the single error counted below belongs
    // to it.
    TestSupport::LogCapture log;
    RecordingObject* made = Take(world);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->creates, 1) << "a new copy of the right kind";
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("'Coin'"), std::string::npos) << log.Errors()[0];
    EXPECT_EQ(pool->RestingCount("Coin"), 1u) << "the other kind's object stays for its own users";
    // The entry was left in place by the failed match, so a take of its own kind still gets the
    // very same object.
    EXPECT_EQ(pool->PopOrCreate(impostor, world), other);
}

TEST_F(PoolManagerTest, ClearListPushesEveryPresentElementAndEmptiesTheList) {
    std::vector<Ref<RecordingObject>> list{Take(world), Take(world), Take(world)};
    // Plain pointers are kept aside because the list is empty after the call and could no longer
    // be used to reach the objects.
    std::vector<RecordingObject*> objects{list[0].Get(), list[1].Get(), list[2].Get()};
    RecordingObject* gone = Take(world);
    // The destroyed element sits in the middle, so the clearing must pass over it and go on: four
    // elements, three pushes.
    list.insert(list.begin() + 1, gone);
    GetScene().Destroy(&gone->GetNode());
    Frame();

    pool->ClearList(&list);
    EXPECT_TRUE(list.empty());
    for (RecordingObject* object : objects) {
        EXPECT_FALSE(object->GetNode().ActiveSelf());
        EXPECT_EQ(object->GetNode().Parent(), free);
    }
    EXPECT_EQ(pool->RestingCount("Coin"), 3u);
    EXPECT_EQ(Take(), objects[0]) << "pushed from the first element on";

    pool->ClearList<RecordingObject>(nullptr); // no list: nothing to do
}

TEST_F(PoolManagerTest, HideObjectPushesOnlyAPresentItemGivenWithAList) {
    RecordingObject* a = Take(world);
    RecordingObject* b = Take(world);
    // The object appears twice, so the test can tell removing one occurrence from removing them
    // all.
    std::vector<Ref<RecordingObject>> list{a, b, a};

    pool->HideObject<RecordingObject>(a, nullptr);
    EXPECT_TRUE(a->GetNode().ActiveSelf()) << "no list: the item stays active where it is";
    EXPECT_EQ(a->GetNode().Parent(), world);

    pool->HideObject<RecordingObject>(nullptr, &list);
    EXPECT_EQ(list.size(), 3u) << "no item: the list is left alone";

    pool->HideObject<RecordingObject>(a, &list);
    EXPECT_EQ(list, (std::vector<Ref<RecordingObject>>{b, a})) << "only the first occurrence goes";
    EXPECT_FALSE(a->GetNode().ActiveSelf());
    EXPECT_EQ(a->GetNode().Parent(), free);
    EXPECT_TRUE(b->GetNode().ActiveSelf());
}

TEST_F(PoolManagerTest, RestingObjectsWaitUnderThePoolsOwnNodeWithoutAFreeContainer) {
    pool->freeContainer = nullptr;
    EXPECT_EQ(pool->FreeContainer(), poolNode);
    RecordingObject* a = Take(world);
    a->Push();
    EXPECT_EQ(a->GetNode().Parent(), poolNode);

    // The container is set again only to be destroyed, which leaves a reference to a node that is
    // gone and not one that was never set.
    pool->freeContainer = free;
    GetScene().Destroy(free);
    Frame();
    EXPECT_EQ(pool->FreeContainer(), poolNode) << "a destroyed container counts as not set";
}

TEST_F(PoolManagerTest, ASceneObjectPushedByItselfRestsUnderItsOwnName) {
    // This object was placed in the scene directly and never came from a take, yet a push accepts
    // it.
    Engine::Node* placed = GetScene().CreateNode("Coin", world);
    auto* own = placed->AddComponent<RecordingObject>();
    own->Push();
    EXPECT_EQ(placed->Parent(), free);
    EXPECT_EQ(pool->RestingCount("Coin"), 1u);
    EXPECT_EQ(Take(world), own) << "the same name is the same group";
}

TEST_F(PoolManagerTest, LoadPrefillsTheQueueWithRestingCopies) {
    pool->Load(coin, 3, world);
    EXPECT_EQ(pool->RestingCount("Coin"), 3u);
    // The copies rest under the free container although the world was passed as parent; that
    // parent comes into play at a take.
    for (Engine::Node* child : free->Children()) {
        EXPECT_EQ(child->Name(), "Coin");
        EXPECT_FALSE(child->ActiveSelf());
    }
    EXPECT_EQ(free->ChildCount(), 3u);
    RecordingObject* taken = Take(world);
    EXPECT_EQ(taken->GetNode().Parent(), world);
    EXPECT_EQ(taken->creates, 1);

    // One of the three was taken above, so two are resting, and a zero or negative count must
    // leave them at two.
    for (int count : {0, -2}) {
        pool->Load(coin, count, world);
        EXPECT_EQ(pool->RestingCount("Coin"), 2u) << count;
    }
}

TEST_F(PoolManagerTest, PrewarmMakesCopiesUpToTheCountMadeInAllSharedByItsUsers) {
    RecordingObject* early = Take(world); // taken before the prewarm: it counts as made
    // The target covers objects in use as well as resting ones: one is out already, so reaching
    // three takes two new copies.
    pool->Prewarm(coin, 3, world);
    EXPECT_EQ(pool->RestingCount("Coin"), 2u) << "one made already, in use";
    pool->Prewarm(coin, 2, world);
    pool->Prewarm(coin, 3, world);
    EXPECT_EQ(pool->RestingCount("Coin"), 2u) << "a second user asking for fewer or as many adds none";

    // Taking as many as were prewarmed at once copies nothing more.
    std::vector<RecordingObject*> taken{early, Take(world), Take(world)};
    for (RecordingObject* object : taken) {
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->creates, 1);
        EXPECT_EQ(object->GetNode().Parent(), world);
    }
    EXPECT_EQ(pool->RestingCount("Coin"), 0u);
    // Three exist in all and none of them rests, so a target of five adds the missing two.
    pool->Prewarm(coin, 5, world);
    EXPECT_EQ(pool->RestingCount("Coin"), 2u) << "a larger count tops up to it";
}

TEST_F(PoolManagerTest, MissingTemplatesAndAMissingPoolAreLoggedAndChangeNothing) {
    TestSupport::LogCapture log;
    // The type is spelled out because a null template gives nothing to deduce it from.
    EXPECT_EQ(pool->PopOrCreate<RecordingObject>(nullptr, world), nullptr);
    pool->Load(nullptr, 2, world);
    EXPECT_EQ(log.Errors().size(), 2u);

    // Taken while the pool still exists and kept under the world, so the object outlives the
    // pool's node.
    RecordingObject* a = Take(world);
    GetScene().Destroy(poolNode);
    Frame();
    EXPECT_EQ(PoolManager::Instance(), nullptr);
    // Cleared so that the count below covers the push alone. That push fails without touching the
    // object, which stays active under its parent.
    log.Clear();
    a->Push();
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(a->GetNode().ActiveSelf());
    EXPECT_EQ(a->GetNode().Parent(), world);
}

TEST_F(PoolManagerTest, InstanceIsTheLastPoolCreatedAndIsClearedOnlyWithIt) {
    EXPECT_EQ(PoolManager::Instance(), pool);
    Engine::Node* secondNode = GetScene().CreateNode("Pool2");
    auto* second = secondNode->AddComponent<PoolManager>();
    EXPECT_EQ(PoolManager::Instance(), second);
    // The pool destroyed here is no longer the current instance, so its teardown must not clear
    // the pointer that now belongs to the second one.
    GetScene().Destroy(poolNode);
    Frame();
    EXPECT_EQ(PoolManager::Instance(), second) << "destroying another pool keeps it";
    GetScene().Destroy(secondNode);
    Frame();
    EXPECT_EQ(PoolManager::Instance(), nullptr);
}

TEST_F(PoolManagerTest, AnObjectRestingInADestroyedPoolCanRestInTheNextOne) {
    RecordingObject* a = Take(world);
    a->Push();
    a->GetNode().SetParent(world); // keep it out of the old pool's destruction
    GetScene().Destroy(poolNode);
    Frame();
    // The resting state ends with the pool that held it. If it stayed, the push below would be
    // ignored as a repeated one.
    EXPECT_FALSE(a->IsResting());

    Engine::Node* nextNode = GetScene().CreateNode("NextPool");
    auto* next = nextNode->AddComponent<PoolManager>();
    a->Push();
    EXPECT_EQ(next->RestingCount("Coin"), 1u);
    // The new pool was given no free container, so its own node takes that part.
    EXPECT_EQ(a->GetNode().Parent(), nextNode);
}

} // namespace
