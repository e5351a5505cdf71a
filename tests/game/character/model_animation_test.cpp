#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/character/animator_hash.h"
#include "game/character/painter.h"
#include "game/character/player_animation_controller.h"
#include "game/character/unit_painter.h"

#include "game/character/racer_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Gameplay::Character::AnimatorHash;
using Gameplay::Character::PlayerAnimationController;

class ModelAnimation : public RacerTest::RacerScene {
protected:
    // Triggers pending on the model animator, by name.
    static std::vector<std::string> PendingTriggers(const Engine::Animator& model) {
        std::vector<std::string> pending;
        for (const auto& parameter : model.Parameters()) {
            if (parameter.type == Engine::AnimatorParameterType::Trigger &&
                model.GetBool(parameter.nameHash)) {
                pending.push_back(parameter.name);
            }
        }
        return pending;
    }
};

TEST_F(ModelAnimation, ResetLeavesBothFlagsOffAndOnlyResetPending) {
    PlayerAnimationController& animation = *player->Animation();
    const Engine::Animator& model = *animation.Animator();
    animation.StartMove();
    animation.StartAttack();
    animation.SetTrigger(AnimatorHash::Lose, false);
    animation.SetTrigger(AnimatorHash::Victory, false);
    animation.Reset();
    EXPECT_FALSE(model.GetBool(AnimatorHash::Move));
    EXPECT_FALSE(model.GetBool(AnimatorHash::Attack));
    EXPECT_EQ(PendingTriggers(model), std::vector<std::string>{"Reset"});

    animation.Victory();
    EXPECT_EQ(PendingTriggers(model), std::vector<std::string>{"Victory"}) << "Victory clears the others too";
    animation.AnimationController::Reset();
    EXPECT_EQ(PendingTriggers(model), (std::vector<std::string>{"Reset", "Victory"}))
        << "the plain reset adds";
}

TEST_F(ModelAnimation, EachSwingOfTheShippedClipReportsItsImpactThenItsEnd) {
    PlayerAnimationController& animation = *bjorn->Animation();
    std::vector<std::string> moments;
    animation.OnAttack.Add(this, [&] { moments.push_back("impact"); });
    animation.OnAttackFinished.Add(this, [&] { moments.push_back("end"); });

    // The rival's logic graph enters its idle state on its first evaluation, which rests the model; the
    // "Reset" it leaves on a model already idle sends the first run back to idle once before it settles.
    Frames(1);
    animation.StartMove();
    Frames(30);
    EXPECT_TRUE(InModelState(*bjorn, "Run"));
    animation.StartAttack();
    Frames(100); // two seconds: two whole swings of 0.8 s and part of a third
    EXPECT_TRUE(InModelState(*bjorn, "Attack"));
    ASSERT_GE(moments.size(), 4u);
    for (size_t i = 0; i < moments.size(); ++i) {
        EXPECT_EQ(moments[i], i % 2 == 0 ? "impact" : "end") << "moment " << i;
    }

    // The swing is left mid-way with nobody listening: it reports to nobody and nothing breaks.
    animation.OnAttack.Remove(this);
    animation.OnAttackFinished.Remove(this);
    const size_t heard = moments.size();
    Frames(30);
    EXPECT_EQ(moments.size(), heard);
    animation.StopAttack();
    Frames(20);
    EXPECT_TRUE(InModelState(*bjorn, "Run")) << "still moving, no longer attacking";
}

TEST_F(ModelAnimation, AModelShownAgainReportsEachImpactOnce) {
    PlayerAnimationController& animation = *player->Animation();
    int impacts = 0;
    animation.OnAttack.Add(this, [&] { ++impacts; });
    Frame(); // the player's logic enters its idle state, which puts the model back to rest
    animation.StartAttack();
    Frames(30);
    ASSERT_EQ(impacts, 1);
    // Hiding the model resets its animator (flags included) and drops the clip handlers; showing it
    // registers them again, once.
    animation.GetNode().SetActive(false);
    Frames(5);
    animation.GetNode().SetActive(true);
    animation.StartAttack();
    Frames(30);
    EXPECT_EQ(impacts, 2);
    EXPECT_EQ(animation.Animator()->EventHandlerCount("Attack"), 1u);
    animation.OnAttack.Remove(this);
}

class Painting : public TestSupport::SceneTest {
protected:
    Painting() {
        Engine::Node* node = GetScene().CreateNode("Body");
        renderer = node->AddComponent<Engine::Renderer>();
        renderer->SetSharedMaterials(
            std::vector<std::shared_ptr<Engine::Material>>{shared, std::make_shared<Engine::Material>()});
        painter = node->AddComponent<Gameplay::Character::Painter>();
        painter->renderer = renderer;
        painter->defaultColor = {200, 200, 200, 255};
        painter->deadColor = {40, 20, 10, 255};
        painter->counterColor = {255, 0, 0, 255};
        painter->inZoneColor = {0, 255, 0, 255};
    }
    Engine::ColorRGBA Colour() { return renderer->GetMaterial()->GetColor(Engine::Material::ColorProperty); }

    std::shared_ptr<Engine::Material> shared = std::make_shared<Engine::Material>();
    Engine::Renderer* renderer;
    Gameplay::Character::Painter* painter;
};

TEST_F(Painting, ASmoothPaintWritesEveryFrameUntilItLandsExactlyOnTheDeadColour) {
    struct Case {
        float duration;
        int framesWritten;
    };
    // Frames of 1/32 s, so the steps add up exactly: 1/8 s takes four frames, 1/16 s two; a duration of
    // 0 or less writes the dead colour at once.
    constexpr float step = 1.0f / 32.0f;
    const Case cases[] = {{0.125f, 4}, {0.0625f, 2}, {0.1f, 4}, {0.0f, 1}, {-1.0f, 1}};
    const Engine::ColorRGBA dead = painter->deadColor.ToColor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        painter->Reset();
        Frame(step);
        painter->smoothPaintDuration = c.duration;
        std::vector<Engine::ColorRGBA> written;
        painter->PaintSmooth();
        written.push_back(Colour());
        for (int i = 0; i < 10; ++i) {
            Frame(step);
            if (written.back().r != Colour().r) {
                written.push_back(Colour());
            }
        }
        EXPECT_EQ(static_cast<int>(written.size()), c.framesWritten);
        for (size_t i = 1; i < written.size(); ++i) {
            EXPECT_LT(written[i].r, written[i - 1].r) << "darker each frame";
        }
        EXPECT_EQ(written.back().r, dead.r);
        EXPECT_EQ(written.back().g, dead.g);
        EXPECT_EQ(written.back().b, dead.b);
    }
}

TEST_F(Painting, ZoneCounterAndUnitColoursGoToTheRenderersOwnMaterials) {
    const Engine::ColorRGBA before = shared->GetColor(Engine::Material::ColorProperty);
    painter->PaintInObstacleZone();
    EXPECT_FLOAT_EQ(Colour().g, 1.0f);
    painter->Paint();
    EXPECT_FLOAT_EQ(Colour().r, 1.0f);
    painter->PaintOutObstacleZone();
    EXPECT_FLOAT_EQ(Colour().r, 200.0f / 255.0f);
    EXPECT_EQ(shared->GetColor(Engine::Material::ColorProperty).r, before.r)
        << "the shared material is left alone";

    auto* unitPainter = renderer->GetNode().AddComponent<Gameplay::Character::UnitPainter>();
    unitPainter->renderer = renderer;
    unitPainter->Paint({51, 102, 153, 255});
    for (Engine::Material* material : renderer->GetMaterials()) {
        EXPECT_FLOAT_EQ(material->GetColor(Engine::Material::ColorProperty).b, 0.6f);
    }
}

} // namespace
