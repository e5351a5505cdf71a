/*
 * Races three racers to a finish trigger in a live scene and checks the verdict the checker
 * reaches. A racer is teleported onto the line, the next physics step makes the trigger raise
 * `Entered`, and the checker records the winner and raises `Won` if that racer settles the race.
 * Each test therefore goes place, `Frame()`, expect, since nothing is reported until a step has
 * run. The fixture's `won` count and `wonInsideStep` flag are shared by the whole test body.
 */
#include "game/character/racer_scene.h"
#include "log_capture.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/level/finish_trigger.h"
#include "game/level/level_info.h"
#include "game/level/win_lose_checker.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Gameplay::Character::Unit;
using Level::FinishTrigger;
using Level::LevelInfo;
using Level::WinLoseChecker;

// The shipped racers side by side at z = 0 in front of a level whose finish trigger stands at z = 50,
// with the checker armed on it and every `Won` counted.
class Finish : public RacerTest::RacerScene {
protected:
    // Racers start 50 units short of the line, and the closing frame lets the scene take in these
    // positions before a test moves anyone.
    Finish() {
        level = MakeLevel("Level", 50.0f);
        checker = GetScene().CreateNode("Checker")->AddComponent<WinLoseChecker>();
        checker->Won.Add(this, [this] {
            ++won;
            // Once false this stays false, so a single `Won` raised outside a fixed step is still
            // visible at the end of a test with many races.
            wonInsideStep = wonInsideStep && GetScene().GetClock().InFixedStep();
        });
        checker->Load(*level);
        player->SetPosition({-4, 0, 0});
        bjorn->SetPosition({0, 0, 0});
        greta->SetPosition({4, 0, 0});
        Frame();
    }

    // The box is 14 wide around x = 0, so it covers the lanes at -4, 0 and 4. Several levels can
    // stand in one scene as long as their `finishZ` values keep the triggers apart.
    LevelInfo* MakeLevel(const std::string& name, float finishZ) {
        Engine::Node* root = GetScene().CreateNode(name);
        auto* info = root->AddComponent<LevelInfo>();
        Engine::Node* node = GetScene().CreateNode("FinishTrigger", root);
        node->SetPosition({0, 1, finishZ});
        node->AddComponent<Engine::BoxCollider>(Engine::Vec3(14, 2, 1))->SetIsTrigger(true);
        info->finishTrigger = node->AddComponent<FinishTrigger>();
        return info;
    }

    // Puts the racer on the finish line of `info` in its lane; the next physics step reports it.
    static void ToFinish(Unit& unit, const LevelInfo& info) {
        // Only z changes to that of the line; x is kept, so racers sent to the same line do not
        // overlap.
        const float z = info.FinishTrigger()->GetNode().Position().z;
        unit.SetPosition({unit.Position().x, 0, z});
    }

    LevelInfo* level;
    WinLoseChecker* checker;
    int won = 0;
    bool wonInsideStep = true;
};

TEST_F(Finish, TheFirstRacerInDecidesAndLaterArrivalsChangeNothing) {
    struct Case {
        Unit* first;
        bool victory;
    };
    // Each race on a level copy of its own, further along, as every race of the game is.
    float finishZ = 50.0f;
    for (const Case& c : {Case{player, true}, Case{bjorn, false}, Case{greta, false}}) {
        SCOPED_TRACE(c.first->GetNode().Name());
        won = 0;
        // The lines stand at 70, 90 and 110. Racers left on the previous line are 20 units short
        // of the new one, so none of them is inside it when the checker is loaded.
        finishZ += 20.0f;
        LevelInfo* race = MakeLevel("Race", finishZ);
        checker->Load(*race);
        Frame();
        ToFinish(*c.first, *race);
        Frame();
        EXPECT_EQ(won, 1);
        EXPECT_EQ(checker->Winner(), c.first);
        EXPECT_EQ(checker->Victory(), c.victory);

        // Everyone is put on the line, the winner included, and three frames give late reports
        // time to arrive. The winner, verdict and count must all survive them.
        for (Unit* racer :
             {static_cast<Unit*>(player), static_cast<Unit*>(bjorn), static_cast<Unit*>(greta)}) {
            ToFinish(*racer, *race);
        }
        Frames(3);
        EXPECT_EQ(won, 1);
        EXPECT_EQ(checker->Winner(), c.first);
        EXPECT_EQ(checker->Victory(), c.victory);
    }
    EXPECT_TRUE(wonInsideStep);
}

// The order in which one step reports two racers is not fixed here, so either may win. What must
// hold is that `Won` is raised once and the verdict matches the recorded winner.
TEST_F(Finish, ThePlayerAndARivalInTheSameStepGiveOneVerdictForWhicheverWasReportedFirst) {
    ToFinish(*player, *level);
    ToFinish(*bjorn, *level);
    Frame();
    ASSERT_EQ(won, 1);
    ASSERT_TRUE(checker->Winner() == player || checker->Winner() == bjorn);
    EXPECT_EQ(checker->Victory(), checker->Winner() == player);
}

TEST_F(Finish, LoadingTheNextLevelDisarmsThePreviousTrigger) {
    LevelInfo* next = MakeLevel("Next", 80.0f);
    checker->Load(*next);
    ToFinish(*bjorn, *level);
    Frame();
    EXPECT_EQ(won, 0);
    EXPECT_EQ(checker->Winner(), nullptr) << "no report from the old trigger";
    // The checker was the one listener on the old trigger, so an empty list shows that `Load`
    // unsubscribed it rather than merely ignoring the report.
    EXPECT_FALSE(level->FinishTrigger()->Entered.HasListeners());

    ToFinish(*player, *next);
    Frame();
    EXPECT_EQ(won, 1);
    EXPECT_TRUE(checker->Victory());
}

TEST_F(Finish, ADisabledCheckerHearsNothingUntilItIsLoadedAgain) {
    checker->SetEnabled(false);
    ToFinish(*greta, *level);
    Frame();
    EXPECT_EQ(won, 0);

    // She leaves the line before the checker is loaded again and a frame passes, so the player's
    // arrival is the only new entry.
    greta->SetPosition({4, 0, 0});
    checker->SetEnabled(true);
    checker->Load(*level);
    Frame();
    ToFinish(*player, *level);
    Frame();
    EXPECT_EQ(won, 1);
    EXPECT_EQ(checker->Winner(), player);
}

TEST_F(Finish, BodiesThatAreNotRacersAreNotReportedAndAStrangerRacerOnlyTakesTheWinnerSlot) {
    // A log rolling over the line: a body without a racer.
    Engine::Node* log = GetScene().CreateNode("Log");
    log->AddComponent<Engine::CapsuleCollider>();
    // Kinematic bodies are not moved by gravity, so the body stays exactly where the test places
    // it.
    log->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    // A racer that is neither the player nor a rival.
    Engine::Node* stranger = GetScene().CreateNode("Stranger");
    stranger->AddComponent<Engine::CapsuleCollider>();
    stranger->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    auto* strangerUnit = stranger->AddComponent<Unit>();
    Frame();

    int entered = 0;
    // A second listener beside the checker's counts the trigger's own reports, which separates
    // "not reported" from "reported but not decisive".
    level->FinishTrigger()->Entered.Add(this, [&](Unit*) { ++entered; });
    log->SetPosition({0, 0, 50});
    Frame();
    EXPECT_EQ(entered, 0);
    EXPECT_EQ(checker->Winner(), nullptr);

    stranger->SetPosition({2, 0, 50});
    Frame();
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(won, 0);
    EXPECT_EQ(checker->Winner(), strangerUnit) << "every report writes the winner";

    // The stranger's entry filled the winner slot without a verdict, so a rival arriving later
    // still decides the race and overwrites the slot.
    ToFinish(*bjorn, *level);
    Frame();
    EXPECT_EQ(won, 1) << "the stranger left the checker armed";
    EXPECT_EQ(checker->Winner(), bjorn);
    EXPECT_FALSE(checker->Victory());
}

} // namespace
