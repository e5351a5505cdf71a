/*
 * Checks how an event keeps its handlers and calls them in the order they were added. A handler is
 * identified by an owner pointer plus a method, or by a bare key address with a callable. Raising
 * works on the list as it stood at the start, so changes made by handlers show from the next raise
 * on. Owners that derive from Object are followed for their lifetime, and their handlers stop
 * counting once they are destroyed.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// Logs its label and the raised value into a vector it does not own, so calls must be set before a
// raise reaches it. The event and next pointers are needed only by RemoveSelfAndNext.
struct Listener : Engine::Object {
    std::vector<std::string>* calls = nullptr;
    std::string label;
    Engine::Event<int>* event = nullptr;
    Listener* next = nullptr;
    void Record(int value) { calls->push_back(label + std::to_string(value)); }
    // Logs first, then unsubscribes itself and a handler that is still waiting its turn in the
    // same raise.
    void RemoveSelfAndNext(int value) {
        Record(value);
        event->Remove(this, &Listener::RemoveSelfAndNext);
        event->Remove(next, &Listener::Record);
    }
};

TEST(Event, HandlersRemovedDuringARaiseStillRunThatTimeOnly) {
    std::vector<std::string> calls;
    Engine::Event<int> event;
    Listener first, second;
    first.calls = second.calls = &calls;
    first.label = "a";
    second.label = "b";
    first.event = &event;
    first.next = &second;
    event.Add(&first, &Listener::RemoveSelfAndNext);
    event.Add(&second, &Listener::Record);

    event.Raise(1);
    event.Raise(2);

    // The first raise empties the list but still reaches b, so b1 is logged; the second raise
    // finds nobody and adds nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
    EXPECT_FALSE(event.HasListeners());
}

TEST(Event, HandlerAddedDuringARaiseWaitsForTheNextOne) {
    Engine::Event<> event;
    int late = 0;
    // The outer handler is keyed by the address of late and the inner one by the address of the
    // event, so they count as different handlers. In the second raise the inner one, added by the
    // first, runs once.
    event.Add(&late, [&] { event.Add(&event, [&] { ++late; }); });
    event.Raise();
    EXPECT_EQ(late, 0);
    event.Raise();
    EXPECT_EQ(late, 1);
}

// Each raise walks the list as it stood when that raise began, also when a nested raise changes the list
// again and when the list an earlier change replaced is reused for the next copy (three rounds).
TEST(Event, ChangesInsideNestedRaisesLeaveEachRaiseItsOwnList) {
    std::vector<std::string> calls;
    Engine::Event<int> event;
    // Only the addresses of these variables matter: they serve as keys for Add and Remove, and
    // their values are not read.
    const int toggler = 0, recorder = 0, late = 0;
    const auto record = [&](int level) { calls.push_back("r" + std::to_string(level)); };
    event.Add(&toggler, [&](int level) {
        calls.push_back("t" + std::to_string(level));
        if (level == 0) {
            event.Add(&late, [&](int inner) { calls.push_back("x" + std::to_string(inner)); });
            event.Raise(1);
        } else {
            event.Remove(&recorder);
        }
    });
    event.Add(&recorder, record);
    // Room in the first list, so a list wrongly rewritten under the outer raise is seen, not reallocated.
    const int padding[3] = {};
    // Adding and then removing these handlers leaves the list with just the toggler and the
    // recorder.
    for (const int& pad : padding) {
        event.Add(&pad, [](int) {});
    }
    for (const int& pad : padding) {
        event.Remove(&pad);
    }

    // Each round ends by undoing what its raises changed: late is removed and the recorder added
    // again, so the next round starts from the same two handlers and must give the same five
    // calls.
    for (int round = 0; round < 3; ++round) {
        event.Raise(0);
        event.Remove(&late);
        event.Add(&recorder, record);
    }

    // The outer raise still calls the recorder the nested one removed, and not the handler added during it.
    const std::vector<std::string> round{"t0", "t1", "r1", "x1", "r0"};
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i) {
        expected.insert(expected.end(), round.begin(), round.end());
    }
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(event.ListenerCount(), 2u);
}

TEST(Event, RemovingAnAbsentHandlerDoesNothingAndOrderIsSubscriptionOrder) {
    std::vector<std::string> calls;
    Engine::Event<int> event;
    Listener a, b;
    a.calls = b.calls = &calls;
    a.label = "a";
    b.label = "b";
    event.Remove(&a, &Listener::Record);
    event.Add(&b, &Listener::Record);
    event.Add(&a, &Listener::Record);
    // The object matches but the method does not, so the Record subscription of a stays in place.
    event.Remove(&a, &Listener::RemoveSelfAndNext);
    event.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"b7", "a7"}));
}

TEST(Event, HandlerOfADestroyedObjectIsSkipped) {
    std::vector<std::string> calls;
    Engine::Event<int> event;
    auto gone = std::make_unique<Listener>();
    gone->calls = &calls;
    event.Add(gone.get(), &Listener::Record);
    // The owner goes away without calling Remove; the raise must notice this by itself and not
    // touch the freed object.
    gone.reset();
    event.Raise(3);
    EXPECT_TRUE(calls.empty());
}

} // namespace

namespace {

TEST(Event, AHandlerOfADestroyedOwnerIsNotCountedAndIsDropped) {
    std::vector<std::string> calls;
    Engine::Event<int> event;
    auto member = std::make_unique<Listener>();
    auto keyed = std::make_unique<Listener>();
    member->calls = &calls;
    event.Add(member.get(), &Listener::Record);
    event.Add(keyed.get(), [&](int) { calls.push_back("keyed"); });
    EXPECT_EQ(event.ListenerCount(), 2u);

    // The count drops as soon as the owner dies, with no raise in between. This holds for a method
    // handler and for a callable keyed by an object.
    member.reset();
    EXPECT_EQ(event.ListenerCount(), 1u);
    keyed.reset();
    EXPECT_FALSE(event.HasListeners());
    event.Raise(1);
    EXPECT_TRUE(calls.empty());
}

TEST(Event, AnOwnerDestroyedDuringARaiseIsSkippedThenDropped) {
    std::vector<std::string> calls;
    Engine::Event<int> event;
    auto victim = std::make_unique<Listener>();
    victim->calls = &calls;
    victim->label = "v";
    int key = 0;
    // Runs before the victim's handler and destroys its owner, so the raise has to test each owner
    // just before the call and not only at the start.
    event.Add(&key, [&](int) { victim.reset(); });
    event.Add(victim.get(), &Listener::Record);
    event.Raise(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(Event, AddingTheSameHandlerTwiceAddsItOnce) {
    std::vector<std::string> calls;
    Engine::Event<int> event;
    Listener listener;
    listener.calls = &calls;
    listener.label = "m";
    int key = 0;
    // The second pass repeats both forms of subscription with the same owner and method, or the
    // same key, and must leave the list as it is.
    for (int i = 0; i < 2; ++i) {
        event.Add(&listener, &Listener::Record);
        event.Add(&key, [&](int) { calls.push_back("k"); });
    }
    EXPECT_EQ(event.ListenerCount(), 2u);
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"m1", "k"}));
    event.Remove(&listener, &Listener::Record);
    event.Remove(&key);
    EXPECT_FALSE(event.HasListeners());
}

TEST(Event, AnObjectAtTheAddressOfADestroyedOwnerSubscribesAfresh) {
    std::vector<std::string> calls;
    Engine::Event<int> event;
    // Placement new puts both listeners at one address in turn. If owners were compared by address
    // alone, the second Add would look like a duplicate of the first and be dropped.
    alignas(Listener) unsigned char storage[sizeof(Listener)];
    auto* first = new (storage) Listener();
    event.Add(first, [&](int) { calls.push_back("first"); });
    first->~Listener();
    auto* second = new (storage) Listener();
    event.Add(second, [&](int) { calls.push_back("second"); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    // Objects made by placement new are not destroyed by leaving the scope, so the destructor is
    // called by hand.
    second->~Listener();
}

} // namespace
