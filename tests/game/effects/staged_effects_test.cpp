/*
 * Steps small hand-built scenes through fixed frames and checks when effects start, peak, hide or
 * move. Components whose settings must be in place at their start are added to a node opened for
 * building, given their fields, and come to life when the build is completed. Time passes just
 * through the frame calls, so expected moments are frame counts times the frame length, with a
 * small slack. Input is shared static state, which the fixture clears after each test. The last
 * test adds a pool, because its feedback shows copies of a template rather than a node of its own.
 */
#include "engine/animation/animator.h"
#include "engine/animation/animator_graph_loader.h"
#include "engine/app/engine_types.h"
#include "engine/content/type_registry.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/render/particle_system.h"
#include "engine/time/time.h"
#include "game/effects/complete_effect.h"
#include "game/effects/constant_rotator.h"
#include "game/effects/effect_feedback.h"
#include "game/effects/follow_target.h"
#include "game/effects/scale_feedback.h"
#include "game/effects/show_with_animation.h"
#include "game/effects/transform_setup.h"
#include "game/effects/win_effect.h"
#include "game/pool/pool_effect.h"
#include "game/pool/pool_manager.h"
#include "game/pool/pool_types.h"
#include "math_print.h"

#include "test_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Engine::ParticleSystem;
using Engine::Quat;
using Engine::Vec3;
using Gameplay::Feedbacks::WinEffect;

// Seconds per frame, 50 frames to the second; it also sets the slack allowed in ExpectTimes.
constexpr float kFrame = 0.02f;

class StagedEffects : public TestSupport::SceneTest {
protected:
    StagedEffects() { GetScene().Service<Engine::InputSystem>(); }
    ~StagedEffects() override {
        // The source and the key state are static and would outlive the test. The key test, for
        // one, ends with Escape still held down.
        Engine::Input::SetSource(nullptr);
        Engine::Input::ResetState();
    }

    // A win effect with count short bursts as inactive children, built before it comes to life.
    WinEffect* MakeWinEffect(int count, float delay, int cycles, float cyclesDelay) {
        Engine::Node* root = GetScene().CreateNodeForBuild("Win");
        auto* win = root->AddComponent<WinEffect>();
        win->delay = delay;
        win->cycles = cycles;
        win->cyclesDelay = cyclesDelay;
        for (int i = 0; i < count; ++i) {
            Engine::Node* child = GetScene().CreateNode("Burst", root);
            // Switched off before the particle system is added, and not playing on awake, so a
            // burst seen playing was started by the win effect.
            child->SetActive(false);
            auto* system = child->AddComponent<ParticleSystem>();
            // Short and not looping, so a burst has ended well before its next cycle and the
            // restart can be told from the first run.
            system->SetDuration(0.2f);
            system->SetLoop(false);
            system->SetPlayOnAwake(false);
            win->effects.emplace_back(system);
        }
        GetScene().CompleteBuild(root);
        return win;
    }
    // For each effect, the game times at which it started playing, over count frames.
    std::vector<std::vector<double>> Starts(const WinEffect& win, int count) {
        std::vector<std::vector<double>> starts(win.effects.size());
        std::vector<bool> was(win.effects.size(), false);
        const double begin = Engine::Time::GameTime();
        for (int f = 0; f < count; ++f) {
            for (size_t i = 0; i < win.effects.size(); ++i) {
                // Sampled before the frame is stepped, so a burst started by Activate itself is
                // noted at time 0.
                const bool playing = win.effects[i]->IsPlaying();
                // Counts the change from silent to playing. A burst restarted while it still plays
                // would not show as a new start.
                if (playing && !was[i]) {
                    starts[i].push_back(Engine::Time::GameTime() - begin);
                }
                was[i] = playing;
            }
            Frame(kFrame);
        }
        return starts;
    }
};

void ExpectTimes(const std::vector<double>& actual, const std::vector<double>& expected) {
    // Guards the indexing below. A failed ASSERT leaves this helper alone, and the calling test
    // carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        // One and a half frames of slack, 0.03 s, since starts can fall only on frame steps.
        EXPECT_NEAR(actual[i], expected[i], kFrame * 1.5) << "start " << i;
    }
}

TEST_F(StagedEffects, AWinEffectStagesItsBurstsByDelayAndCycleDelay) {
    WinEffect* win = MakeWinEffect(2, 0.5f, 2, 1.0f);
    win->Activate();
    // 300 frames are 6 s, long enough for an unwanted third cycle at 4.0 s to show up as an extra
    // start.
    const auto starts = Starts(*win, 300);
    // The delay follows each burst, the last one too: two bursts take 2 * 0.5 s, then comes the
    // 1.0 s between cycles, so the second cycle begins at 2.0 s.
    ExpectTimes(starts[0], {0.0, 2.0});
    ExpectTimes(starts[1], {0.5, 2.5});
    EXPECT_TRUE(win->effects[0]->GetNode().ActiveSelf()) << "the bursts stay on until Deactivate";
}

TEST_F(StagedEffects, DeactivateStopsTheRunAndSwitchesTheBurstsOffAndZeroCyclesShowNothing) {
    WinEffect* win = MakeWinEffect(2, 0.5f, 2, 1.0f);
    win->Activate();
    // 0.2 s in, the first burst has been shown and the second, due at 0.5 s, is still waiting.
    Frames(10);
    win->Deactivate();
    EXPECT_FALSE(win->effects[0]->GetNode().ActiveSelf());
    EXPECT_FALSE(win->effects[1]->GetNode().ActiveSelf());
    // 4 s more, past 2.5 s, when the last burst of an unstopped run would have started.
    Frames(200);
    EXPECT_FALSE(win->effects[1]->GetNode().ActiveSelf()) << "the stopped run shows no more bursts";

    WinEffect* none = MakeWinEffect(1, 0.1f, 0, 0.1f);
    none->Activate();
    Frames(20);
    EXPECT_FALSE(none->effects[0]->GetNode().ActiveSelf());
}

TEST_F(StagedEffects, SpaceGoingDownStartsARunAndEscapeGoingDownStopsIt) {
    auto script = std::make_shared<Engine::ScriptedInput>();
    Engine::Input::SetSource(script);
    // One long burst per run, so a second run shows as a second start of the burst.
    WinEffect* win = MakeWinEffect(1, 0.0f, 1, 0.0f);
    win->effects[0]->SetDuration(10.0f);
    // Script frames count from the start of the test, not from this call. Space goes down at 2 and
    // up at 7, inside the first 10 frames; the later steps at 12 and 20 fall inside the two
    // stretches of 6 that follow.
    script->AtFrame(2).KeyDown(Engine::Key::Space).Wait(5).KeyUp(Engine::Key::Space);
    Frames(10);
    EXPECT_TRUE(win->effects[0]->GetNode().ActiveSelf()) << "Space went down: a run started";

    script->AtFrame(12).KeyDown(Engine::Key::Escape).Wait(1).KeyUp(Engine::Key::Escape);
    Frames(6);
    EXPECT_FALSE(win->effects[0]->GetNode().ActiveSelf()) << "Escape went down: the run stopped";

    // Both going down in one frame: Space wins, Escape is not looked at.
    script->AtFrame(20)
        .KeyDown(Engine::Key::Space)
        .KeyDown(Engine::Key::Escape)
        .Wait(1)
        .KeyUp(Engine::Key::Space);
    Frames(6);
    // The burst was off before these frames, so being on means that Space began a run and Escape
    // in the same frame did not end it.
    EXPECT_TRUE(win->effects[0]->GetNode().ActiveSelf());
}

TEST_F(StagedEffects, AScalePunchPeaksAtItsTargetAndEndsAtOneAfterTwiceItsDuration) {
    Engine::Node* node = GetScene().CreateNode("Tree");
    auto* punch = node->AddComponent<Gameplay::Feedbacks::ScaleFeedback>();
    punch->targetScale = 1.2f;
    // The total time checked below is twice this default, so a changed default should fail here
    // first.
    ASSERT_FLOAT_EQ(punch->duration, 0.05f);
    punch->Execute(node);
    float peak = 0.0f;
    double settledAt = -1.0;
    for (int f = 0; f < 10; ++f) {
        // Steps of 0.01 s give five frames up to the target scale and five back down to one.
        Frame(0.01f);
        const float scale = node->LocalScale().x;
        peak = std::max(peak, scale);
        // The scale also equals one before the punch begins, so settling counts only after the
        // peak has risen above one.
        if (settledAt < 0.0 && peak > 1.0f && std::abs(scale - 1.0f) < 1e-5f) {
            settledAt = (f + 1) * 0.01;
        }
    }
    EXPECT_NEAR(peak, 1.2f, 1e-4f);
    // The loop ends at 0.1 s, so this allows settling one frame early, at 0.09 s, but not two. The
    // starting value of -1 fails if the scale never settles.
    EXPECT_NEAR(settledAt, 0.1, 0.0151) << "0.1 s in all";
    EXPECT_EQ(node->LocalScale(), Vec3(1, 1, 1));
}

TEST_F(StagedEffects, ShowWithAnimationHidesAfterOnePassAndStaysWhenItsParentIsOff) {
    // A graph with a single half-second state gives the hide routine a known length to wait for.
    Engine::AnimatorGraphLoadResult loaded = Engine::AnimatorGraphLoader().Parse(
        R"({"layers": [{"name": "Base", "states": [{"name": "Pop", "length": 0.5}]}]})", "graphs/pop.json");
    ASSERT_TRUE(loaded) << loaded.error;
    auto make = [&](Engine::Node* parent) {
        Engine::Node* node = GetScene().CreateNode("Banner", parent);
        auto* show = node->AddComponent<Gameplay::Feedbacks::ShowWithAnimation>();
        show->animator = node->AddComponent<Engine::Animator>(loaded.graph);
        // Switched off last, with the animator already wired, so that Show is what turns the
        // banner on.
        node->SetActive(false);
        return show;
    };
    auto* banner = make(nullptr);
    banner->Show();
    EXPECT_TRUE(banner->GetNode().ActiveSelf());
    // 24 frames are 0.48 s, just short of the state's length; the two after them bring it to 0.52
    // s.
    Frames(24);
    EXPECT_TRUE(banner->GetNode().ActiveSelf());
    Frames(2);
    EXPECT_FALSE(banner->GetNode().ActiveSelf()) << "hidden after the state's 0.5 s";

    Engine::Node* off = GetScene().CreateNode("Off");
    off->SetActive(false);
    auto* hidden = make(off);
    // Show still sets the banner's own active flag, though the parent keeps it inactive in the
    // scene.
    hidden->Show();
    off->SetActive(true);
    // 0.8 s with the parent on again, longer than the state, so a hide that had merely been put
    // off would have happened by now.
    Frames(40);
    EXPECT_TRUE(hidden->GetNode().ActiveSelf()) << "no hide routine was started under an inactive parent";
}

TEST_F(StagedEffects, NodeHelpersPlaceTurnAndFollow) {
    Engine::Node* winner = GetScene().CreateNode("Winner");
    winner->SetPosition({3, 1, 40});
    // The quarter turn tells world offsets from local ones: turned with the target, the follower's
    // offset of -2 along z would become -2 along x.
    winner->SetRotation(Quat::Euler(0, 90, 0));

    Engine::Node* glow = GetScene().CreateNode("Glow");
    glow->SetActive(false);
    auto* complete = glow->AddComponent<Gameplay::Feedbacks::CompleteEffect>();
    complete->offsetY = 2.5f;
    complete->Show(winner);
    EXPECT_TRUE(glow->ActiveSelf());
    EXPECT_EQ(glow->Position(), Vec3(3, 3.5f, 40)) << "along world up, whatever the target's rotation";
    complete->Hide();
    EXPECT_FALSE(glow->ActiveSelf());

    Engine::Node* follower = GetScene().CreateNodeForBuild("Follower");
    auto* follow = follower->AddComponent<Others::FollowTarget>();
    follow->target = winner;
    follow->offset = {0, 0, -2};
    follower->SetRotation(Quat::Euler(0, 30, 0));
    GetScene().CompleteBuild(follower);
    // Moved after the follower came to life, so one frame has to be enough to catch up: 50 - 2
    // gives z = 48.
    winner->SetPosition({5, 0, 50});
    Frame();
    EXPECT_EQ(follower->Position(), Vec3(5, 0, 48));
    EXPECT_LT(Quat::Angle(follower->Rotation(), Quat::Euler(0, 30, 0)), 0.01f) << "rotation left alone";

    Engine::Node* spinner = GetScene().CreateNodeForBuild("Spinner");
    // Tilted first, so that turning about its own z axis and about the parent's z axis give
    // different results.
    spinner->SetLocalRotation(Quat::Euler(90, 0, 0));
    auto* rotator = spinner->AddComponent<Others::ConstantRotator>();
    rotator->speed = 90.0f;
    rotator->rotateAxis = {0, 0, 1};
    GetScene().CompleteBuild(spinner);
    Frames(50);
    // 50 frames of 0.02 s at 90 degrees a second make 90 degrees. The turn is multiplied on the
    // right, which applies it in the spinner's own axes.
    EXPECT_LT(Quat::Angle(spinner->LocalRotation(), Quat::Euler(90, 0, 0) * Quat::AngleAxis(90, {0, 0, 1})),
              0.05f)
        << "a quarter turn in a second, about its own axis";

    auto* setup = GetScene().CreateNode("Placed")->AddComponent<Others::TransformSetup>();
    setup->SetValues({1, 2, 3}, {1, 0, 0});
    EXPECT_EQ(setup->GetNode().Position(), Vec3(1, 2, 3));
    EXPECT_NEAR(Vec3::Distance(setup->GetNode().Forward(), {1, 0, 0}), 0.0f, 1e-5f);
    // A zero vector has no direction to face, so the forward set by the call before has to
    // survive.
    setup->SetValues({0, 0, 0}, {0, 0, 0});
    EXPECT_NEAR(Vec3::Distance(setup->GetNode().Forward(), {1, 0, 0}), 0.0f, 1e-5f)
        << "zero forward keeps it";
}

TEST_F(StagedEffects, AnEffectFeedbackTurnsItsCopyLikeTheTemplateOnlyWhenAsked) {
    Engine::RegisterEngineTypes(Engine::TypeRegistry::Shared());
    Pool::RegisterPoolTypes(Engine::TypeRegistry::Shared());
    Engine::Node* poolNode = GetScene().CreateNode("Pool");
    poolNode->AddComponent<Pool::PoolManager>();
    Engine::Node* holder = GetScene().CreateNode("Holder");
    Engine::Node* templateRoot = GetScene().CreateNodeForBuild("Splinters");
    // Far from the identity, so a copied rotation and a reset one cannot be mistaken for each
    // other.
    templateRoot->SetRotation(Quat::Euler(-90, 0, 0));
    auto* system = templateRoot->AddComponent<ParticleSystem>();
    system->SetDuration(0.5f);
    auto* effect = templateRoot->AddComponent<Pool::PoolEffect>();
    effect->particleSystem = system;

    auto* feedback = GetScene().CreateNode("Feedback")->AddComponent<Gameplay::Feedbacks::EffectFeedback>();
    feedback->effect = effect;
    feedback->holder = holder;
    // No frame runs in this test, so no copy finishes and goes back; each Execute adds another
    // child, and the newest is the last one.
    for (const bool original : {true, false}) {
        feedback->originalRotation = original;
        feedback->Execute(Vec3{1, 0, 2});
        ASSERT_FALSE(holder->Children().empty());
        Engine::Node* copy = holder->Children().back();
        EXPECT_EQ(copy->Position(), Vec3(1, 0, 2));
        EXPECT_LT(Quat::Angle(copy->Rotation(), original ? Quat::Euler(-90, 0, 0) : Quat::Identity()), 0.01f)
            << (original ? "turned like the template" : "unrotated");
    }
    // This overload takes the parent node in place of a position and brings the number of copies
    // out to three.
    feedback->Execute(holder);
    EXPECT_EQ(holder->Children().back()->Position(), Vec3::Zero()) << "the container form: at the origin";
    EXPECT_EQ(holder->Children().size(), 3u);
}

} // namespace
