/*
 * Sends the shipped player and rival graphs the triggers of a race and checks which state each one
 * leads to. Follow sets a trigger on the racer's state machine, runs a few frames and compares the
 * logic state, so each step starts from where the one before it ended and the order of a list
 * matters. The last test checks the other direction, that the behaviours on the graph states point
 * back to their own racer and machine. The racers and the frame helpers come from RacerScene.
 */
#include "game/character/enemy_state_machine_state.h"
#include "game/character/player_state_machine_state.h"
#include "game/fsm/state_machine.h"
#include "game/fsm/state_machine_hash.h"

#include "game/character/racer_scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Gameplay::Character::EnemyStateMachineState;
using Gameplay::Character::PlayerStateMachineState;
using Gameplay::Character::Unit;
using Internal::FSM::Scripts::StateMachineHash;

// The state is the one expected after the trigger. It may equal the state already held, which is
// how a trigger that must be ignored is written.
struct Step {
    int32_t trigger;
    const char* state;
};

class RacerRouting : public RacerTest::RacerScene {
protected:
    // Each trigger the game sets, in the order a race sets them, and the state the shipped graph goes to.
    void Follow(Unit& racer, const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            // Names the expected state in a failure, since every step fails on the same line.
            SCOPED_TRACE(step.state);
            racer.StateMachine()->SetTrigger(step.trigger, true);
            // Gives the graph a few frames to take the trigger and enter the state before it is
            // checked.
            Frames(3);
            EXPECT_TRUE(InLogicState(racer, step.state));
        }
    }
};

// Lose is reached in two ways here, from Victory in the first race and straight from JoystickMove
// in the second, with Reset to Idle in between.
TEST_F(RacerRouting, ThePlayersGraphTakesEachLifecycleTriggerToItsState) {
    Frame();
    EXPECT_TRUE(InLogicState(*player, "Idle"));
    Follow(*player, {{StateMachineHash::Start, "Start"},
                     {StateMachineHash::Move, "JoystickMove"},
                     {StateMachineHash::Win, "Victory"},
                     {StateMachineHash::Lose, "Lose"},
                     {StateMachineHash::Reset, "Idle"},
                     {StateMachineHash::Start, "Start"},
                     {StateMachineHash::Move, "JoystickMove"},
                     {StateMachineHash::Lose, "Lose"}});
}

// Move and Attack are sent alternately, so the way back from an attack is covered as well as the
// way in.
TEST_F(RacerRouting, TheRivalsGraphTakesEachLifecycleAndAttackTriggerToItsState) {
    Frame();
    Follow(*bjorn,
           {{StateMachineHash::Start, "Start"},
            {StateMachineHash::Move, "Move"},
            {StateMachineHash::Attack, "Attack"},
            {StateMachineHash::Move, "Move"},
            {StateMachineHash::Attack, "Attack"},
            {StateMachineHash::Win, "Victory"},
            // A late request to move (a pause ending after the finish) cannot pull a finished rival back.
            {StateMachineHash::Move, "Victory"},
            {StateMachineHash::Lose, "Lose"},
            {StateMachineHash::Reset, "Idle"}});
}

TEST_F(RacerRouting, EveryStateOfTheShippedGraphsKnowsItsRacer) {
    Frame();
    const auto playerStates = player->StateMachine()->Animator()->GetBehaviours<PlayerStateMachineState>();
    // GetBehaviours selects by type, so the count shows that seven behaviours of the player's type
    // exist; the loop alone would pass on an empty list.
    ASSERT_EQ(playerStates.size(), 7u);
    for (const auto* state : playerStates) {
        EXPECT_EQ(state->Controller(), player);
        EXPECT_EQ(state->GetStateMachine(), player->StateMachine());
    }
    for (Gameplay::Character::Enemy* rival : {bjorn, greta}) {
        const auto states = rival->StateMachine()->Animator()->GetBehaviours<EnemyStateMachineState>();
        ASSERT_EQ(states.size(), 6u);
        for (const auto* state : states) {
            EXPECT_EQ(state->Controller(), rival);
        }
    }
    // StateName gives the behaviour's class, not the graph's name for the state, which is Idle.
    EXPECT_EQ(player->StateMachine()->StateName(), "IdleState");
    EXPECT_EQ(player->StateMachine()->CurrentState(), playerStates.front()) << "Idle, the default state";
}

} // namespace
