/*
 * Checks the camera rig's controller: it initialises its actions when it is created, ticks them
 * per frame and per physics step, and can be paused, reset or moved to the raft. The actions used
 * here write a letter and their name into one journal string, so a single comparison covers which
 * were called and in what order. The raft move is a routine that has to be started and awaited,
 * and it relies on a transition component assigned to the rig.
 */
#include "log_capture.h"
#include "math_print.h"
#include "test_scene.h"

#include "engine/scene/node.h"
#include "game/camera/rig/camera_action.h"
#include "game/camera/rig/camera_controller.h"
#include "game/camera/transitions/camera_transition_controller.h"
#include "game/camera/transitions/to_raft_transition.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Packages::Cam::Scripts;
using Engine::Vec3;
using TestSupport::Near;

// Writes what it was asked to do into a shared journal and nudges the rig by step on every tick.
class JournalAction : public CameraAction {
public:
    // Not owned; it points at the fixture's journal and must be set before the rig is activated,
    // as Initialize writes through it.
    std::string* journal = nullptr;
    std::string name;
    Vec3 step;

    void Initialize(CameraController&) override { *journal += "I" + name; }
    void Tick(CameraController& controller) override {
        *journal += "T" + name;
        controller.SetLocalPosition(controller.LocalPosition() + step);
    }
};

class CameraControllerTest : public TestSupport::SceneTest {
protected:
    JournalAction* Action(const char* name, Vec3 step = {}) {
        auto* action = GetScene().CreateNode(name)->AddComponent<JournalAction>();
        action->journal = &_journal;
        action->name = name;
        action->step = step;
        return action;
    }
    // A rig made the way content makes it: fields set while its node is inactive, created on activation.
    CameraController* MakeRig(JournalAction* init1, JournalAction* init2, JournalAction* perFrame,
                              JournalAction* perStep) {
        _parent = GetScene().CreateNode("Cameras");
        // The raised parent keeps local and world placement apart: the rig is at (1, 2, 3) locally
        // and (1, 12, 3) in the world.
        _parent->SetPosition({0, 10, 0});
        _rigNode = GetScene().CreateNode("Rig", _parent);
        _rigNode->SetActive(false);
        _rigNode->SetLocalPosition({1, 2, 3});
        auto* controller = _rigNode->AddComponent<CameraController>();
        controller->initialize = {init1, nullptr, init2};
        controller->tick = {perFrame};
        controller->fixedTick = {perStep};
        _rigNode->SetActive(true);
        return controller;
    }

    std::string _journal;
    Engine::Node* _parent = nullptr;
    Engine::Node* _rigNode = nullptr;
};

TEST_F(CameraControllerTest, CreationInitialisesInOrderAndThenTicksEveryFrameAndStep) {
    CameraController* rig = MakeRig(Action("A"), Action("B"), Action("F"), Action("P"));
    EXPECT_EQ(_journal, "IAIB") << "an absent entry is skipped";
    EXPECT_EQ(rig->Transform(), _rigNode);
    EXPECT_TRUE(rig->CanTick());
    _journal.clear();
    Frames(2); // one physics step per frame
    // Within a frame the physics step comes first, so P is ticked before F.
    EXPECT_EQ(_journal, "TPTFTPTF");
}

TEST_F(CameraControllerTest, StopFollowPausesBothListsUntilStartFollow) {
    CameraController* rig = MakeRig(Action("A"), Action("B"), Action("F"), Action("P"));
    rig->StopFollow();
    _journal.clear();
    Frames(3);
    EXPECT_EQ(_journal, "");
    rig->StartFollow();
    Frame();
    EXPECT_EQ(_journal, "TPTF");
}

TEST_F(CameraControllerTest, ResetRestoresTheLocalPlacementOfInitialisationAndResumesTicking) {
    CameraController* rig = MakeRig(Action("A"), Action("B"), Action("F", {0, 0, 1}), Action("P"));
    // F adds 1 to z per frame, taking the rig from z = 3 to 8 before the reset.
    Frames(5);
    _rigNode->SetLocalRotation(Engine::Quat::Euler(0, 45, 0));
    _parent->SetPosition({0, 0, 0}); // local placement is what comes back
    rig->StopFollow();
    rig->Reset();
    EXPECT_TRUE(rig->CanTick());
    EXPECT_TRUE(Near(rig->LocalPosition(), {1, 2, 3}));
    // Local and world placement agree now that the parent has moved to the origin.
    EXPECT_TRUE(Near(rig->Position(), {1, 2, 3}));
    EXPECT_TRUE(TestSupport::SameRotation(_rigNode->LocalRotation(), Engine::Quat::Identity()));
    Frame();
    EXPECT_TRUE(Near(rig->LocalPosition(), {1, 2, 4}));
}

TEST_F(CameraControllerTest, MoveToRaftRunsTheTransitionAndWaitsForItsMoveTime) {
    CameraController* rig = MakeRig(Action("A"), Action("B"), Action("F"), Action("P"));
    rig->StopFollow();
    auto* transition = _rigNode->AddComponent<Transitions::ToRaftTransition>();
    transition->moveSpeed = 10.0f;
    transition->moveDuration = 5.0f;
    transition->offset = {0, 0, -2};
    rig->toRaftTransition = transition;
    Engine::Node* raft = GetScene().CreateNode("Raft");
    raft->SetPosition({1, 12, 12}); // the end point (1, 12, 10) is 7 from the rig at (1, 12, 3)
    bool done = false;
    // The lambda takes its values as parameters because a coroutine keeps copies of those in its
    // frame, whereas captures would die with the temporary closure at the end of this statement.
    rig->StartRoutine([](CameraController* controller, Engine::Node* target, bool* flag) -> Engine::Routine {
        co_await Engine::Wait(controller->StartRoutine(controller->MoveToRaft(target)));
        *flag = true;
    }(rig, raft, &done));
    // 7 units at speed 10 take 0.7 s, not the moveDuration of 5. The value is there before a frame
    // has run, so starting the routine already begins the transition.
    EXPECT_NEAR(transition->Duration(), 0.7f, 1e-4f);
    // At 0.02 s a frame this is 0.6 s, short of the end; ten more make 0.8 s.
    Frames(30);
    EXPECT_FALSE(done);
    Frames(10);
    EXPECT_TRUE(done);
    EXPECT_TRUE(Near(rig->Position(), {1, 12, 10}, 1e-3f));
}

TEST_F(CameraControllerTest, MoveToRaftWithoutATransitionLogsAndEnds) {
    CameraController* rig = MakeRig(Action("A"), Action("B"), Action("F"), Action("P"));
    Engine::Node* raft = GetScene().CreateNode("Raft");
    TestSupport::LogCapture log;
    bool done = false;
    rig->StartRoutine([](CameraController* controller, Engine::Node* target, bool* flag) -> Engine::Routine {
        co_await Engine::Wait(controller->StartRoutine(controller->MoveToRaft(target)));
        *flag = true;
    }(rig, raft, &done));
    Frames(2);
    // The routine must still finish, or a caller awaiting it would wait for ever.
    EXPECT_TRUE(done);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("toRaftTransition"), std::string::npos) << log.Errors()[0];
}

TEST_F(CameraControllerTest, TransitionControllerTakesItsOwnHeightWhenAsked) {
    Engine::Node* node = GetScene().CreateNode("Height");
    node->SetPosition({3, 4.5f, 6});
    auto* heights = node->AddComponent<Transitions::CameraTransitionController>();
    heights->offset = 2.0f;
    CameraController* rig = MakeRig(Action("A"), Action("B"), Action("F"), Action("P"));
    heights->Initialize(*rig);
    EXPECT_FLOAT_EQ(heights->offset, 2.0f);
    heights->calculateOffset = true;
    heights->Initialize(*rig);
    // 4.5 is the height of the component's own node; the rig passed in stands at 12 in the world
    // and 2 locally.
    EXPECT_FLOAT_EQ(heights->offset, 4.5f);
}

} // namespace
