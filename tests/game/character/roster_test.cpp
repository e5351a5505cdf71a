/*
 * Checks the roster as a whole: how the shipped racers are wired, placed on spawn points, measured
 * along the course, paired with behaviour patterns, finished and reset. Tests call the
 * UnitsController or a racer directly and mostly read the outcome before a frame is run, while the
 * triggers set on the logic animators are still pending. Results are matched to racers by index,
 * in the order the base fixture filled the roster. The last test builds its own small model to
 * check duplicate attachment points.
 */
#include "engine/core/quat.h"
#include "game/character/animator_hash.h"
#include "game/character/enemy_behaviour_step_holder.h"
#include "game/character/enemy_move_controller.h"
#include "game/character/enemy_step_target_finder.h"
#include "game/character/player_animation_controller.h"
#include "game/character/unit_painter.h"
#include "game/character/unit_points.h"
#include "game/fsm/state_machine_hash.h"

#include "game/character/racer_scene.h"
#include "log_capture.h"

#include <gtest/gtest.h>

#include <ranges>
#include <vector>

namespace {

using Gameplay::Character::AnimatorHash;
using Gameplay::Character::EnemyBehaviourAiPattern;
using Gameplay::Character::Unit;
using Gameplay::Character::UnitPointType;
using Internal::FSM::Scripts::StateMachineHash;

class Roster : public RacerTest::RacerScene {
protected:
    // The points keep the order of the positions, which matters because the controller pairs racer
    // i with point i. They are plain nodes; only their position is set here.
    std::vector<Engine::Ref<Engine::Node>> SpawnPoints(std::vector<Engine::Vec3> positions) {
        std::vector<Engine::Ref<Engine::Node>> points;
        for (const Engine::Vec3& position : positions) {
            Engine::Node* point = GetScene().CreateNode("Spawn");
            point->SetPosition(position);
            points.push_back(point);
        }
        return points;
    }
    // The one trigger the game asked the racer's logic animator for; 0 when none or several are pending.
    static int32_t PendingLogicTrigger(const Unit& racer) {
        // Walks the parameters and remembers the first trigger that is set. A second one makes the
        // result 0, so a test comparing with Move, Win or Reset also proves that no other trigger
        // was left behind.
        const Engine::Animator& logic = *racer.StateMachine()->Animator();
        int32_t pending = 0;
        for (const auto& parameter : logic.Parameters()) {
            if (parameter.type == Engine::AnimatorParameterType::Trigger &&
                logic.GetBool(parameter.nameHash)) {
                if (pending != 0) {
                    return 0;
                }
                pending = parameter.nameHash;
            }
        }
        return pending;
    }

    // The pattern tests compare these by address only, to see which rival got which one, so they
    // stay default-constructed.
    EnemyBehaviourAiPattern easy;
    EnemyBehaviourAiPattern steady;
};

TEST_F(Roster, ShippedRacersFindTheirComponentsAtCreation) {
    // Units() holds references; the transform turns them into raw pointers for the checks below.
    for (Unit* racer : controller->Units() | std::views::transform([](auto& ref) { return ref.Get(); })) {
        SCOPED_TRACE(racer->GetNode().Name());
        EXPECT_NE(racer->StateMachine(), nullptr);
        EXPECT_NE(racer->AttackController(), nullptr);
        EXPECT_NE(racer->Jump(), nullptr);
        ASSERT_NE(racer->Animation(), nullptr);
        EXPECT_NE(racer->Animation()->Animator(), racer->StateMachine()->Animator())
            << "model and logic differ";
        EXPECT_NE(racer->Painter(), nullptr);
        ASSERT_NE(racer->Points(), nullptr);
        EXPECT_NE((*racer->Points())[UnitPointType::Center], nullptr);
        EXPECT_NE(racer->EventChannel(), nullptr);
    }
    EXPECT_EQ(player->EventChannel(), bjorn->EventChannel()) << "one channel asset for all racers";
    EXPECT_NE(player->TargetFinder(), nullptr);
    EXPECT_NE(player->AimController(), nullptr);
    EXPECT_NE(player->MoveController(), nullptr);
    ASSERT_NE(bjorn->TargetFinder(), nullptr);
    // The finder has to point back at the rival that owns it, not merely exist.
    EXPECT_EQ(bjorn->TargetFinder()->controller.Get(), bjorn);
    EXPECT_NE(bjorn->MoveController(), nullptr);
    EXPECT_NE(bjorn->Behaviour(), nullptr);
    EXPECT_EQ(controller->ProgressionCalculator(), calculator);
}

TEST_F(Roster, LanesComeFromTheSignOfTheSpawnPointsX) {
    struct Case {
        float x;
        float lineCenterX;
    };
    // Only the sign of x picks the lane: 0.3 and 12 both give a centre of 4, -7.5 gives -4, and
    // exactly 0 gives the middle lane. The racer itself is not moved to the centre, so
    // Position().x stays at the value passed in.
    const Case cases[] = {{0.0f, 0.0f}, {0.3f, 4.0f},   {-7.5f, -4.0f},
                          {4.0f, 4.0f}, {-4.0f, -4.0f}, {12.0f, 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        player->Place({c.x, 0.0f, -8.0f});
        EXPECT_FLOAT_EQ(player->LineCenterX(), c.lineCenterX);
        EXPECT_FLOAT_EQ(player->Position().x, c.x);
    }
}

TEST_F(Roster, PlacingPutsRacerIOnPointIUnderTheHolderAndLeavesTheRestWhenPointsRunOut) {
    TestSupport::LogCapture log;
    // Greta starts at an x that neither spawn point uses, so an unwanted move would show.
    greta->Place({9.0f, 0.0f, 3.0f});
    controller->Place(SpawnPoints({{-4, 0, -8}, {0, 0, -8}}));
    EXPECT_EQ(player->GetNode().Parent(), holder);
    EXPECT_EQ(bjorn->GetNode().Parent(), holder);
    EXPECT_FLOAT_EQ(player->Position().x, -4.0f);
    EXPECT_FLOAT_EQ(player->LineCenterX(), -4.0f);
    EXPECT_FLOAT_EQ(bjorn->Position().z, -8.0f);
    EXPECT_FLOAT_EQ(bjorn->LineCenterX(), 0.0f);
    EXPECT_FLOAT_EQ(greta->Position().x, 9.0f) << "no third point: Greta stays where she was";
    EXPECT_NE(greta->GetNode().Parent(), holder);
}

TEST_F(Roster, ProgressIsTheClampedShareOfTheCourseByZ) {
    struct Case {
        float startZ;
        float endZ;
        float z;
        float progress;
    };
    // On a course from 0 to 120, z = 30 gives 30 / 120 = 0.25, while -5 and 150 are clamped to 0
    // and 1. A course of no length, 10 to 10, has to give 0 at, beyond and before that point
    // rather than a division by zero.
    const Case cases[] = {
        {0, 120, -5, 0},  {0, 120, 0, 0},  {0, 120, 30, 0.25f}, {0, 120, 120, 1},
        {0, 120, 150, 1}, {10, 10, 10, 0}, {10, 10, 50, 0},     {10, 10, -50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.startZ << ".." << c.endZ << " at " << c.z);
        calculator->Load(c.startZ, c.endZ);
        EXPECT_FLOAT_EQ(calculator->GetProgression(c.z), c.progress);
    }
    calculator->Load(0, 100);
    player->SetPosition({0, 0, 50});
    bjorn->SetPosition({-4, 0, 25});
    // Past the finish on purpose: 130 / 100 is clamped to 1, both in the controller's list and on
    // the racer.
    greta->SetPosition({4, 0, 130});
    controller->UpdateProgressions();
    EXPECT_FLOAT_EQ(controller->Progression()[0], 0.5f);
    EXPECT_FLOAT_EQ(controller->Progression()[1], 0.25f);
    EXPECT_FLOAT_EQ(controller->Progression()[2], 1.0f);
    EXPECT_FLOAT_EQ(greta->Progression(), 1.0f);
    player->SetPosition({0, 0, 20});
    controller->UpdateProgressions();
    EXPECT_FLOAT_EQ(player->Progression(), 0.2f) << "falling back loses progress";
}

TEST_F(Roster, ALevelWithoutPatternsIsRacedByThePlayerAloneButAllThreeStillRun) {
    // With no patterns at all both rivals are switched off; the player needs none and stays on.
    controller->SetupEnemiesBehaviours({}, false);
    EXPECT_FALSE(bjorn->GetNode().ActiveSelf());
    EXPECT_FALSE(greta->GetNode().ActiveSelf());
    EXPECT_TRUE(player->GetNode().ActiveSelf());

    calculator->Load(0, 100);
    // Bjorn's node is inactive by now, yet he still gets the Move trigger and his progress still
    // counts: 40 / 100 = 0.4.
    bjorn->SetPosition({-4, 0, 40});
    controller->Activate();
    EXPECT_EQ(PendingLogicTrigger(*player), StateMachineHash::Move);
    EXPECT_EQ(PendingLogicTrigger(*bjorn), StateMachineHash::Move);
    controller->UpdateProgressions();
    EXPECT_FLOAT_EQ(controller->Progression()[1], 0.4f);
    controller->Reset();
    EXPECT_FLOAT_EQ(controller->Progression()[1], 0.0f);
    EXPECT_EQ(PendingLogicTrigger(*greta), StateMachineHash::Reset);
}

TEST_F(Roster, RivalsTakeTheirOwnPatternAndOneWithoutAPatternSitsOut) {
    controller->SetupEnemiesBehaviours({&easy, &steady}, true);
    EXPECT_TRUE(bjorn->GetNode().ActiveSelf());
    EXPECT_TRUE(greta->GetNode().ActiveSelf());
    EXPECT_EQ(bjorn->Behaviour()->Pattern(), &easy);
    EXPECT_EQ(greta->Behaviour()->Pattern(), &steady);
    EXPECT_EQ(greta->Behaviour()->Player(), player);
    EXPECT_TRUE(greta->Behaviour()->WaitForPlayer());

    TestSupport::LogCapture log;
    // A second setup replaces the first: Greta had a pattern a moment ago, but the shorter list
    // switches her off and logs her index among the rivals, which is 1.
    controller->SetupEnemiesBehaviours({&easy}, false);
    EXPECT_TRUE(bjorn->GetNode().ActiveSelf());
    EXPECT_FALSE(greta->GetNode().ActiveSelf()) << "no pattern of her own";
    EXPECT_TRUE(log.Contains("no behaviour pattern for rival 1"));
}

TEST_F(Roster, TheFinishTellsEachRacerWhetherItWon) {
    struct Case {
        const char* name;
        const Unit* winner;
        std::vector<int32_t> triggers;
    };
    const Case cases[] = {
        {"player wins", player, {StateMachineHash::Win, StateMachineHash::Lose, StateMachineHash::Lose}},
        {"a rival wins", greta, {StateMachineHash::Lose, StateMachineHash::Lose, StateMachineHash::Win}},
        {"no winner", nullptr, {StateMachineHash::Lose, StateMachineHash::Lose, StateMachineHash::Lose}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->Deactivate();
        // Bjorn loses in each case below, so SetFinishState has to take back the Win that
        // Deactivate left pending and set Lose. If both stayed set, PendingLogicTrigger would
        // return 0 and the comparison would fail.
        EXPECT_EQ(PendingLogicTrigger(*bjorn), StateMachineHash::Win) << "a rival's race ends with Win";
        controller->SetFinishState(c.winner);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(PendingLogicTrigger(*controller->Units()[i].Get()), c.triggers[i]) << "racer " << i;
        }
    }
}

TEST_F(Roster, ResetPutsEveryRacerBackBeforeTheNextFrame) {
    calculator->Load(0, 100);
    controller->SetupEnemiesBehaviours({&easy, &steady}, false);
    for (auto& unit : controller->Units()) {
        unit->SetPosition({0, 0, 70});
        // Turning by 40 degrees makes the quaternion's w about cos 20 = 0.94, so a w of 1 after
        // Reset shows that the rotation was undone.
        unit->SetRotation(Engine::Quat::AngleAxis(40.0f, {0, 1, 0}));
        unit->Animation()->SetTrigger(AnimatorHash::Victory, false);
    }
    bjorn->Behaviour()->SetCurrentStepIndex(3);
    controller->UpdateProgressions();
    // Guards the test itself: without progress to lose, the zeros checked after Reset would prove
    // nothing.
    ASSERT_FLOAT_EQ(player->Progression(), 0.7f);

    controller->Reset();
    for (size_t i = 0; i < 3; ++i) {
        const Unit& racer = *controller->Units()[i].Get();
        SCOPED_TRACE(racer.GetNode().Name());
        EXPECT_FLOAT_EQ(controller->Progression()[i], 0.0f);
        EXPECT_FLOAT_EQ(racer.Progression(), 0.0f);
        EXPECT_FLOAT_EQ(racer.Rotation().w, 1.0f);
        // No frame has run since Reset, so the trigger is still waiting to be consumed and can be
        // read here.
        EXPECT_EQ(PendingLogicTrigger(racer), StateMachineHash::Reset);
        const Engine::Animator& model = *racer.Animation()->Animator();
        EXPECT_TRUE(model.GetBool(AnimatorHash::Reset));
        EXPECT_FALSE(model.GetBool(AnimatorHash::Victory)) << "the model's other triggers are cleared";
    }
    EXPECT_EQ(bjorn->Behaviour()->CurrentStepIndex(), 0);
}

TEST_F(Roster, AttachmentPointsKeepTheFirstOfATypeListedTwice) {
    Engine::Node* model = GetScene().CreateNode("Model");
    Engine::Node* chest = GetScene().CreateNode("Chest");
    Engine::Node* spare = GetScene().CreateNode("Spare");
    auto* points = model->AddComponent<Gameplay::Character::UnitPoints>();
    // Chest appears twice with different nodes. The lookup has to give the first, chest, and the
    // repeat is only logged. Head is not listed, so asking for it gives null rather than failing.
    points->points = {{UnitPointType::Chest, chest}, {UnitPointType::Chest, spare}};
    TestSupport::LogCapture log;
    EXPECT_EQ(points->Initialize(), points);
    EXPECT_EQ((*points)[UnitPointType::Chest], chest);
    EXPECT_EQ((*points)[UnitPointType::Head], nullptr);
    EXPECT_TRUE(log.Contains("Chest is listed twice"));
}

} // namespace
