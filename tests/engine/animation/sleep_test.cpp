#include "animator_test_support.h"

#include "engine/animation/animator_system.h"

namespace {

using namespace AnimationTest;
using Engine::Animator;

using AnimatorSleep = AnimatorTest;

// A tree's graph: an idle loop with nothing to do, and a hit clip that goes back to it.
constexpr std::string_view kTreeGraph = R"({"parameters": [{"name": "Hit", "type": "trigger"}],
  "layers": [{"name": "Base", "states": [
    {"name": "Idle", "length": 0.7, "loop": true,
     "transitions": [{"to": "HitTree", "conditions": [{"parameter": "Hit", "mode": "If"}]}]},
    {"name": "HitTree", "length": 0.3, "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0.05}]}]}]})";

// The same graph with a do-nothing behaviour on each state, which keeps the animator awake every frame:
// the reference a sleeper must match bit for bit.
std::string AwakeTreeGraph() {
    std::string graph(kTreeGraph);
    for (const std::string state : {"\"name\": \"Idle\",", "\"name\": \"HitTree\","}) {
        const size_t at = graph.find(state) + state.size();
        graph.insert(at, R"( "behaviours": [{"type": "Plain"}],)");
    }
    return graph;
}

// Frame lengths that do not add up exactly, so a replay in another order or a missed frame shows.
float Length(int frame) {
    return 0.011f + 0.0037f * static_cast<float>(frame % 7);
}

TEST_F(AnimatorSleep, ASleeperReadsExactlyAsIfEvaluatedEveryFrameAcrossWakesAndTheLogRefill) {
    Animator* sleeper = MakeAnimator(kTreeGraph, "Tree");
    Animator* awake = MakeAnimator(AwakeTreeGraph(), "Reference");
    auto same = [&](const char* when) {
        const auto a = sleeper->GetCurrentAnimatorStateInfo(0);
        const auto b = awake->GetCurrentAnimatorStateInfo(0);
        EXPECT_EQ(a.fullPathHash, b.fullPathHash) << when;
        EXPECT_EQ(a.normalizedTime, b.normalizedTime) << when;
    };
    int frame = 0;
    auto run = [&](int count) {
        for (int i = 0; i < count; ++i) {
            Frame(Length(frame++));
        }
    };
    run(2);
    EXPECT_TRUE(sleeper->Asleep());
    EXPECT_FALSE(awake->Asleep());
    run(3000); // more frames than the time log holds
    EXPECT_TRUE(sleeper->Asleep());
    same("after a long sleep");
    EXPECT_FALSE(sleeper->Asleep()) << "reading wakes it";

    run(500);
    sleeper->SetTrigger("Hit");
    awake->SetTrigger("Hit");
    run(1);
    EXPECT_EQ(Current(*sleeper), "Base.HitTree");
    EXPECT_FALSE(sleeper->Asleep()) << "a clip with an exit-time transition ahead keeps it awake";
    same("hit");
    run(40);
    EXPECT_TRUE(sleeper->Asleep());
    EXPECT_EQ(Current(*sleeper), "Base.Idle");
    run(777);
    same("back in idle");
}

TEST_F(AnimatorSleep, ASleeperWokenDuringThePassIsEvaluatedOnceThatFrame) {
    // Woken by an event handler of an animator between them: one sleeper the pass has passed, one it
    // has yet to reach.
    Animator* before = MakeAnimator(kTreeGraph, "Before");
    Animator* awake = MakeAnimator(AwakeTreeGraph(), "Reference");
    Animator* caller = MakeAnimator(R"({"layers": [{"name": "Base", "states": [
        {"name": "Tick", "length": 0.25, "loop": true, "events": [{"time": 0.5, "handler": "Wake"}]}]}]})",
                                    "Caller");
    Animator* after = MakeAnimator(kTreeGraph, "After");
    int woken = 0;
    caller->RegisterEventHandler("Wake", this, [&] {
        if (!before->Asleep() || !after->Asleep()) {
            return;
        }
        EXPECT_EQ(before->GetCurrentAnimatorStateInfo(0).normalizedTime,
                  awake->GetCurrentAnimatorStateInfo(0).normalizedTime)
            << "the sleeper before the caller missed this frame too";
        after->ResetTrigger("Hit"); // changes nothing, but wakes it all the same
        ++woken;
    });
    for (int frame = 0; frame < 60; ++frame) {
        Frame(Length(frame));
        EXPECT_EQ(before->GetCurrentAnimatorStateInfo(0).normalizedTime,
                  awake->GetCurrentAnimatorStateInfo(0).normalizedTime);
        EXPECT_EQ(after->GetCurrentAnimatorStateInfo(0).normalizedTime,
                  awake->GetCurrentAnimatorStateInfo(0).normalizedTime);
        Frame(Length(frame) * 0.5f); // a frame to fall asleep again
    }
    EXPECT_GT(woken, 3);
}

TEST_F(AnimatorSleep, AwakeAnimatorsAmongManySleepersAreEvaluatedEveryFrameAcrossRemovals) {
    // Slots over several words of the pass's awake bits: the references at the first, a middle and the
    // last slot, sleepers everywhere else.
    std::vector<Animator*> all;
    std::vector<Animator*> references;
    for (int slot = 0; slot < 150; ++slot) {
        const bool reference = slot == 0 || slot == 70 || slot == 149;
        all.push_back(MakeAnimator(reference ? AwakeTreeGraph() : std::string(kTreeGraph), "Tree"));
        if (reference) {
            references.push_back(all.back());
        }
    }
    auto agree = [&](const char* when) {
        const float time = references[0]->GetCurrentAnimatorStateInfo(0).normalizedTime;
        for (Animator* animator : all) {
            EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, time) << when;
        }
    };
    for (int frame = 0; frame < 200; ++frame) {
        Frame(Length(frame));
    }
    EXPECT_TRUE(all[1]->Asleep());
    EXPECT_TRUE(all[148]->Asleep());
    agree("after 200 frames");

    // Removed animators leave holes the pass closes, moving the others to new slots.
    for (int slot : {1, 2, 64, 65, 66, 100}) {
        all[static_cast<size_t>(slot)]->SetEnabled(false);
    }
    std::erase_if(all, [](const Animator* animator) { return !animator->Enabled(); });
    for (int frame = 200; frame < 400; ++frame) {
        Frame(Length(frame));
    }
    agree("after removals");
}

} // namespace
