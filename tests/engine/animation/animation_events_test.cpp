/*
 * Steps animators made from inline JSON graphs through fixed frames and checks which events fire,
 * how often and in what order. An event's time is a fraction of its clip, so with the default
 * frame of 0.02 s a 0.1 s clip advances 0.2 per frame and ten frames make two loops. Handlers are
 * registered by event name with an address as key, and that key is what later replaces or removes
 * them.
 */
#include "animator_test_support.h"

#include "log_capture.h"

namespace {

using namespace AnimationTest;

// Records every event it is given as "<handler>@<time>".
struct EventLog {
    std::vector<std::string> fired;
    std::vector<Engine::AnimationEvent> events;

    void Listen(Engine::Animator& animator, std::initializer_list<const char*> handlers) {
        for (const char* handler : handlers) {
            // The log's own address is the key and the lambda captures it too, so the log must
            // stay in place and outlive the frames that can fire these events. One key can hold
            // several handlers as long as their names differ.
            animator.RegisterEventHandler(handler, this, [this](const Engine::AnimationEvent& event) {
                fired.push_back(event.handler);
                events.push_back(event);
            });
        }
    }
};

using AnimationEvents = AnimatorTest;

TEST_F(AnimationEvents, ALoopingClipFiresEachEventOncePerLoopInPlayOrder) {
    // The events are listed late-first, 0.8 before 0.3, so the expected order can only come from
    // their times and not from their place in the file.
    Engine::Animator* animator = MakeAnimator(R"({"layers": [{"name": "Base", "states": [
        {"name": "Swing", "length": 0.5, "loop": true,
         "events": [{"time": 0.8, "handler": "FinishAttack"}, {"time": 0.3, "handler": "Attack"}]}]}]})");
    EventLog log;
    log.Listen(*animator, {"Attack", "FinishAttack"});

    Frames(50); // one second: normalised 2, two loops
    EXPECT_EQ(log.fired, (CallList{"Attack", "FinishAttack", "Attack", "FinishAttack"}));
    Frames(6); // to 2.24: nothing crossed yet
    EXPECT_EQ(log.fired.size(), 4u);
    Frames(3); // to 2.36: the third loop's Attack
    EXPECT_EQ(log.fired.size(), 5u);
}

TEST_F(AnimationEvents, AFrameSpanningSeveralLoopsFiresEveryLoopItCrossed) {
    Engine::Animator* animator = MakeAnimator(R"({"layers": [{"name": "Base", "states": [
        {"name": "Spin", "length": 0.1, "loop": true, "events": [{"time": 0.5, "handler": "Tick"}]}]}]})");
    EventLog log;
    log.Listen(*animator, {"Tick"});
    Frame(0.37f); // normalised 0 -> 3.7: ticks at 0.5, 1.5, 2.5 and 3.5
    EXPECT_EQ(log.fired.size(), 4u);
    Frame(0.03f); // 3.7 -> 4.0: nothing new
    EXPECT_EQ(log.fired.size(), 4u);
    Frame(0.06f); // 4.0 -> 4.6: the tick at 4.5
    EXPECT_EQ(log.fired.size(), 5u);
}

TEST_F(AnimationEvents, AClipThatDoesNotLoopFiresOnceAndAnEventAtTheStartFiresOnEntry) {
    Engine::Animator* animator = MakeAnimator(R"({"layers": [{"name": "Base", "states": [
        {"name": "Show", "length": 0.1, "events": [{"time": 0, "handler": "Begin"}, {"time": 1, "handler": "End"}]}]}]})");
    EventLog log;
    log.Listen(*animator, {"Begin", "End"});
    // One frame moves the clip from 0 to 0.2. The event at 0 fires although no earlier time was
    // passed, since entering the state counts as reaching its start.
    Frame();
    EXPECT_EQ(log.fired, (CallList{"Begin"}));
    Frames(10);
    EXPECT_EQ(log.fired, (CallList{"Begin", "End"}));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.2f, 1e-4f)
        << "the time goes on past the end of a clip that holds its last pose";
}

TEST_F(AnimationEvents, DuringABlendOnlyTheStateBeingEnteredFiresEvents) {
    Engine::Animator* animator = MakeAnimator(R"({
      "parameters": [{"name": "Go", "type": "trigger"}],
      "layers": [{"name": "Base", "states": [
        {"name": "A", "loop": true, "events": [{"time": 0.5, "handler": "FromA"}],
         "transitions": [{"to": "B", "conditions": [{"parameter": "Go", "mode": "If"}], "duration": 1}]},
        {"name": "B", "loop": true, "events": [{"time": 0.5, "handler": "FromB"}]}]}]})");
    EventLog log;
    log.Listen(*animator, {"FromA", "FromB"});
    Frames(5); // A at 0.1
    animator->SetTrigger("Go");
    // Forty frames are 0.8 s, less than the 1 s blend, so the blend is still running when it is
    // checked below.
    Frames(40); // A passes 0.5 while blending out; B reaches 0.5 after 0.5 s
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(log.fired, (CallList{"FromB"}));
}

TEST_F(AnimationEvents, HandlersGetTheEventsArgumentsAndAreRemovedByKey) {
    Engine::Animator* animator = MakeAnimator(R"({"layers": [{"name": "Base", "states": [
        {"name": "Step", "length": 0.1, "loop": true,
         "events": [{"time": 0.5, "handler": "Foot", "string": "left", "int": 2, "float": 0.25}]}]}]})");
    EventLog first;
    first.Listen(*animator, {"Foot"});
    int plain = 0;
    // Only the address of this variable matters: it is a second key beside the log's, so the two
    // handlers can be removed separately.
    const int key = 0;
    animator->RegisterEventHandler("Foot", &key, [&plain] { ++plain; });
    animator->RegisterEventHandler("Foot", &key, [&plain] { plain += 100; }); // replaces, not adds
    // Three registrations leave two handlers, because the second lambda took the first one's slot.
    // That is why the loop below adds 100 and not 101.
    EXPECT_EQ(animator->EventHandlerCount("Foot"), 2u);

    Frames(5); // one loop
    ASSERT_EQ(first.events.size(), 1u);
    EXPECT_EQ(first.events[0].stringParameter, "left");
    EXPECT_EQ(first.events[0].intParameter, 2);
    EXPECT_FLOAT_EQ(first.events[0].floatParameter, 0.25f);
    EXPECT_FLOAT_EQ(first.events[0].time, 0.5f);
    EXPECT_EQ(plain, 100);

    // Removing by name and key takes out the log alone; the handler under the other key runs again
    // in the next loop and brings the sum to 200.
    animator->UnregisterEventHandler("Foot", &first);
    Frames(5);
    EXPECT_EQ(first.events.size(), 1u);
    EXPECT_EQ(plain, 200);
    animator->UnregisterEventHandlers(&key);
    EXPECT_EQ(animator->EventHandlerCount("Foot"), 0u);

    TestSupport::LogCapture log;
    Frames(5);
    EXPECT_TRUE(log.Lines().empty()) << "an event nobody handles is skipped quietly";
}

// A component on the animator's node that handles the swing's events, the way game code does.
struct SwingListener : Engine::Component {
    int hits = 0;
    void OnEnable() override {
        GetNode().GetComponent<Engine::Animator>()->RegisterEventHandler("Attack", this, [this] { ++hits; });
    }
    void OnDisable() override {
        // The animator is looked up afresh, and a null result just skips the removal, as there is
        // then nothing to unregister from.
        if (auto* animator = GetNode().GetComponent<Engine::Animator>()) {
            animator->UnregisterEventHandlers(this);
        }
    }
};

TEST_F(AnimationEvents, AComponentOnTheNodeHearsEventsWhileEnabled) {
    Engine::Animator* animator = MakeAnimator(R"({"layers": [{"name": "Base", "states": [
        {"name": "Swing", "length": 0.1, "loop": true, "events": [{"time": 0.5, "handler": "Attack"}]}]}]})");
    animator->SetKeepAnimatorStateOnDisable(true);
    auto* listener = animator->GetNode().AddComponent<SwingListener>();
    Frames(10);
    // Two loops pass the event twice, at 0.5 and 1.5.
    EXPECT_EQ(listener->hits, 2);
    listener->SetEnabled(false);
    Frames(10);
    EXPECT_EQ(listener->hits, 2);
}

} // namespace

namespace {

// Subscribes through the scoped form only: no hand-written removal.
struct ScopedSwingListener : Engine::Component {
    int hits = 0;
    void OnEnable() override {
        SubscribeAnimationEvent(*GetNode().GetComponent<Engine::Animator>(), "Attack", [this] { ++hits; });
    }
};

TEST_F(AnimationEvents, AScopedHandlerIsRemovedOnDisableAndADestroyedOwnersHandlerIsNotCounted) {
    Engine::Animator* animator = MakeAnimator(R"({"layers": [{"name": "Base", "states": [
        {"name": "Swing", "length": 0.1, "loop": true, "events": [{"time": 0.5, "handler": "Attack"}]}]}]})");
    auto* scoped = animator->GetNode().AddComponent<ScopedSwingListener>();
    Frames(10);
    EXPECT_EQ(scoped->hits, 2);
    scoped->SetEnabled(false);
    // Checked before another frame runs: the handler goes within SetEnabled, not at the next
    // evaluation.
    EXPECT_EQ(animator->EventHandlerCount("Attack"), 0u);
    Frames(10);
    EXPECT_EQ(scoped->hits, 2);

    // A handler registered under a component key with no removal at all: once the component is
    // destroyed it is neither called nor counted.
    Engine::Node* other = GetScene().CreateNode("other");
    auto* owner = other->AddComponent<Engine::Component>();
    int calls = 0;
    animator->RegisterEventHandler("Attack", owner, [&calls] { ++calls; });
    EXPECT_EQ(animator->EventHandlerCount("Attack"), 1u);
    GetScene().Destroy(other);
    // Ten frames cover two loops, so a handler that outlived its component would leave calls at 2.
    Frames(10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(animator->EventHandlerCount("Attack"), 0u);
}

} // namespace
