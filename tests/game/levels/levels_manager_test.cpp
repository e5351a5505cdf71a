/*
 * Pins down how LevelsManager turns a saved, ever-growing level counter into a place in a
 * catalogue of locations, and how wins, resets and direct selection move that place. Each test
 * fills the store where it needs saved values, builds a catalogue and a manager in the scene, and
 * then calls Initialize, which reads the store. After that it compares the position in memory with
 * the text left in the store. Two tables carry the arithmetic cases, and the later tests cover
 * catalogues with empty locations or none. The counter and the position are separate state, and
 * several cases exist to show where they part.
 */
#include "level_catalogue.h"
#include "log_capture.h"
#include "saved_store.h"
#include "test_scene.h"

#include "game/level/levels_manager.h"

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Level::LevelsManager;
using LevelsTest::LevelCatalogue;
using LevelsTest::SavedStore;
using Saved = std::optional<std::string>;

class LevelProgression : public TestSupport::SceneTest {
protected:
    // Leaves Initialize to the caller, so a test can fill the store and start capturing the log
    // first. The node name appears in the manager's error messages, so a second manager in the
    // same test gets a name of its own.
    LevelsManager* MakeManager(const LevelCatalogue& catalogue, std::string name = "Levels") {
        return GetScene().CreateNode(std::move(name))->AddComponent<LevelsManager>(catalogue.settings);
    }

    // Where the manager stands, checked as one piece: location, level, its template and the number.
    static void ExpectPosition(const LevelsManager& manager, const LevelCatalogue& catalogue, size_t set,
                               int levelIndex, int levelNumber) {
        // The position is held to the catalogue by address, so two levels with equal content would
        // still be told apart. levelIndex must not be negative here, because the cast would turn
        // it into a huge index.
        EXPECT_EQ(manager.CurrentSet(), catalogue.Set(set));
        EXPECT_EQ(manager.LevelIndex(), levelIndex);
        EXPECT_EQ(manager.Info(), catalogue.Template(set, static_cast<size_t>(levelIndex)));
        EXPECT_EQ(manager.LevelNumber(), levelNumber);
    }

    // A new scene and an empty store, for each case of a table.
    void Restart() {
        ResetScene();
        saved.reset(); // first, so that its hand-back does not clear the new store
        // Assigning alone would build the new store while the old one was still alive and destroy
        // the old one afterwards, which is why the reset above stands as its own step.
        saved = std::make_unique<SavedStore>();
    }

    std::unique_ptr<SavedStore> saved = std::make_unique<SavedStore>();
};

// Two locations of 3 and 4 levels (7 in all).
struct ProgressCase {
    const char* name;
    // An optional keeps "never written" apart from any text, which matters for the keys that must
    // stay untouched.
    Saved savedLevel; // text under "LevelKey" before start-up; none: nothing saved
    bool win;         // NextLevel once after start-up
    // The raw counter, not brought into range: a saved -3 stays -3 although level 1 is played.
    int level;        // Level afterwards
    size_t set;       // the current location afterwards
    int levelIndex;   // ... and level in it
    // The place counted from 1 across all locations, so it runs from 1 to 7 here while the counter
    // goes on growing.
    int levelNumber;
    // Settled by the counter at start-up: starting at 10 gives true and starting at 7 gives false.
    // The row that wins from 7 to 8 still expects false, so a wrap during the run does not turn it
    // on.
    bool setsEnded;
    // Kept under its own key and not worked out from the level: a saved 10 is past one cycle, yet
    // the loop stays 0 until a win wraps.
    int levelsLoop;
    size_t nextSet;
    Saved storedLevel; // text under "LevelKey" afterwards
    Saved storedLoop;  // text under "LevelsLoopKey" afterwards
    bool warns;        // the saved level did not read
};

// With 7 levels, a positive counter maps to the remainder of (counter - 1) / 7, walked through the
// locations. For 10 that is 9 % 7 = 2, the third level of the first location. For 14 it is 13 % 7
// = 6, and less the first location's 3 levels that leaves index 3 in the second. Subtracting 1
// first is what keeps an exact multiple on the last level. The largest int minus 1 divides by 7
// exactly, so it lands on level 1.
const ProgressCase ProgressCases[] = {
    {"nothing saved", std::nullopt, false, 1, 0, 0, 1, false, 0, 1, std::nullopt, std::nullopt, false},
    {"saved 5: second location, second level", "5", false, 5, 1, 1, 5, false, 0, 0, "5", std::nullopt, false},
    {"saved 10: past one cycle", "10", false, 10, 0, 2, 3, true, 0, 1, "10", std::nullopt, false},
    {"saved 14: exact multiple is the last level", "14", false, 14, 1, 3, 7, true, 0, 0, "14", std::nullopt,
     false},
    {"saved 7: last location, next set is the first", "7", false, 7, 1, 3, 7, false, 0, 0, "7", std::nullopt,
     false},
    {"saved 0 plays level 1", "0", false, 0, 0, 0, 1, false, 0, 1, "0", std::nullopt, false},
    {"saved negative plays level 1", "-3", false, -3, 0, 0, 1, false, 0, 1, "-3", std::nullopt, false},
    {"saved smallest int plays level 1", "-2147483648", false, INT_MIN, 0, 0, 1, false, 0, 1, "-2147483648",
     std::nullopt, false},
    {"saved largest int", "2147483647", false, INT_MAX, 0, 0, 1, true, 0, 1, "2147483647", std::nullopt,
     false},
    {"saved abc reads as 1 and stays stored", "abc", false, 1, 0, 0, 1, false, 0, 1, "abc", std::nullopt,
     true},
    {"saved overflow reads as 1", "99999999999", false, 1, 0, 0, 1, false, 0, 1, "99999999999", std::nullopt,
     true},
    {"win inside a location", "1", true, 2, 0, 1, 2, false, 0, 1, "2", std::nullopt, false},
    {"win the last level of a location", "3", true, 4, 1, 0, 4, false, 0, 0, "4", std::nullopt, false},
    {"win the last level of the last location wraps", "7", true, 8, 0, 0, 1, false, 1, 1, "8", "1", false},
    {"win the last level after a cycle wraps", "14", true, 15, 0, 0, 1, true, 1, 1, "15", "1", false},
    {"win at the largest int keeps the counter", "2147483647", true, INT_MAX, 0, 1, 2, true, 0, 1,
     "2147483647", std::nullopt, false},
};

TEST_F(LevelProgression, TwoLocationsOfThreeAndFourLevels) {
    for (const ProgressCase& c : ProgressCases) {
        SCOPED_TRACE(c.name);
        Restart();
        if (c.savedLevel) {
            // Has to come before Initialize, which reads the key once to find the starting place.
            saved->Put("LevelKey", *c.savedLevel);
        }
        LevelCatalogue catalogue(GetScene(), {3, 4});
        LevelsManager* manager = MakeManager(catalogue);
        // Starts before Initialize so that the warning about unreadable saved text is caught.
        TestSupport::LogCapture log;

        manager->Initialize();
        if (c.win) {
            manager->NextLevel();
        }

        EXPECT_EQ(manager->Level(), c.level);
        ExpectPosition(*manager, catalogue, c.set, c.levelIndex, c.levelNumber);
        EXPECT_EQ(manager->TotalLevels(), 7);
        EXPECT_EQ(manager->SetsEnded(), c.setsEnded);
        EXPECT_EQ(manager->LevelsLoop(), c.levelsLoop);
        EXPECT_EQ(manager->TotalGamesPlayed(), 0);
        EXPECT_EQ(manager->NextSet(), catalogue.Set(c.nextSet));
        EXPECT_FALSE(manager->IsRandomLevel());
        // Compared even in rows without a win: start-up must not write, so text such as "abc"
        // stays as it was found.
        EXPECT_EQ(saved->Text("LevelKey"), c.storedLevel);
        EXPECT_EQ(saved->Text("LevelsLoopKey"), c.storedLoop);
        // Neither starting nor winning counts a game; that counter moves through
        // IncrementTotalGamesPlayed.
        EXPECT_EQ(saved->Text("TotalGamesCountKey"), std::nullopt);
        EXPECT_EQ(log.Warnings().size(), c.warns ? 1u : 0u);
        EXPECT_TRUE(log.Errors().empty());
    }
}

TEST_F(LevelProgression, CountersAreCommittedAtOnceAndReadBackAfterAReopen) {
    LevelCatalogue catalogue(GetScene(), {3, 4});
    LevelsManager* manager = MakeManager(catalogue);
    manager->Initialize();
    manager->IncrementTotalGamesPlayed();
    manager->IncrementTotalGamesPlayed();
    // From level 1, nine wins bring the counter to 10. The seventh leaves the last of the 7 levels
    // and counts one loop, and the two after it reach index 2 of the first location.
    for (int win = 0; win < 9; ++win) {
        manager->NextLevel(); // the seventh win wraps
    }
    EXPECT_EQ(saved->Text("TotalGamesCountKey"), "2");

    // The second manager has to take its counters from what was stored, as nothing is handed over
    // from the first.
    saved->Reopen();
    LevelsManager* reopened = MakeManager(catalogue, "Reopened");
    reopened->Initialize();

    EXPECT_EQ(reopened->Level(), 10);
    EXPECT_EQ(reopened->TotalGamesPlayed(), 2);
    EXPECT_EQ(reopened->LevelsLoop(), 1);
    ExpectPosition(*reopened, catalogue, 0, 2, 3);
    // The first manager got here by single steps and the second by the remainder of its counter;
    // both routes must agree.
    ExpectPosition(*manager, catalogue, 0, 2, 3);
}

TEST_F(LevelProgression, ResetGoesBackToTheFirstLevelAndKeepsTheOtherCounters) {
    saved->Put("LevelKey", "13");
    saved->Put("TotalGamesCountKey", "20");
    saved->Put("LevelsLoopKey", "2");
    LevelCatalogue catalogue(GetScene(), {3, 4});
    LevelsManager* manager = MakeManager(catalogue);
    manager->Initialize();
    // 12 % 7 = 5, less the 3 levels of the first location, gives index 2 in the second.
    ExpectPosition(*manager, catalogue, 1, 2, 6);

    manager->ResetLevel();

    EXPECT_EQ(manager->Level(), 1);
    ExpectPosition(*manager, catalogue, 0, 0, 1);
    EXPECT_EQ(saved->Text("LevelKey"), "1");
    EXPECT_EQ(manager->TotalGamesPlayed(), 20);
    EXPECT_EQ(manager->LevelsLoop(), 2);
    // Stays true after the reset although the counter is back at 1, so it cannot be worked out
    // afresh from the counter.
    EXPECT_TRUE(manager->SetsEnded());
    manager->NextLevel();
    ExpectPosition(*manager, catalogue, 0, 1, 2);
}

// The development level selector: any place of the catalogue, with the counter on that place so a win
// goes on from there; nothing is saved; places the catalogue lacks change nothing.
TEST_F(LevelProgression, SelectLevelMovesThePositionWithoutSaving) {
    saved->Put("LevelKey", "2");
    LevelCatalogue catalogue(GetScene(), {3, 4});
    LevelsManager* manager = MakeManager(catalogue);
    manager->Initialize();

    ASSERT_TRUE(manager->SelectLevel(1, 2));
    ExpectPosition(*manager, catalogue, 1, 2, 6);
    EXPECT_EQ(manager->SetIndex(), 1);
    // The counter takes the number of the chosen place: 3 levels before the location, plus index
    // 2, plus 1.
    EXPECT_EQ(manager->Level(), 6);
    EXPECT_EQ(saved->Text("LevelKey"), "2");

    // One step past the end and one below zero, for the location and for the level. The first
    // element is spelled as a pair so that the bare braces after it take the same type.
    for (const auto& [set, level] : {std::pair{2, 0}, {-1, 0}, {0, 3}, {1, -1}}) {
        EXPECT_FALSE(manager->SelectLevel(set, level)) << set << "/" << level;
        ExpectPosition(*manager, catalogue, 1, 2, 6);
    }
    manager->NextLevel();
    ExpectPosition(*manager, catalogue, 1, 3, 7);
    // The win is what saves, and it writes the counter that follows the selected place, not the
    // one after the stored 2.
    EXPECT_EQ(saved->Text("LevelKey"), "7");
}

// Locations without levels are passed over, by the start-up walk and by a win; every wrap past the last
// location counts one loop, however many empty locations it crosses.
struct EmptyLocationCase {
    const char* name;
    std::vector<int> sizes;
    const char* savedLevel;
    int wins;
    size_t set;
    int levelIndex;
    int levelNumber;
    int levelsLoop;
};

// Empty locations add nothing to the total, so {2, 0, 1} makes a cycle of 3. A saved 6 gives 5 % 3
// = 2, which passes the 2 levels of the first location and the empty second one and lands on the
// third. In {1, 1, 0} a win from the second location crosses the empty one and wraps, counting one
// loop and not two.
const EmptyLocationCase EmptyLocationCases[] = {
    {"start-up walks over an empty location", {2, 0, 1}, "3", 0, 2, 0, 3, 0},
    {"start-up skips cycles over an empty location", {2, 0, 1}, "6", 0, 2, 0, 3, 0},
    {"exact multiple lands before a trailing empty location", {2, 1, 0}, "6", 0, 1, 0, 3, 0},
    {"win steps over an empty location", {2, 0, 1}, "2", 1, 2, 0, 3, 0},
    {"win wraps over a trailing empty location once", {1, 1, 0}, "2", 1, 0, 0, 1, 1},
    {"every wrap over empty locations is one loop", {1, 0, 0}, "1", 3, 0, 0, 1, 3},
};

TEST_F(LevelProgression, EmptyLocationsArePassedOver) {
    for (const EmptyLocationCase& c : EmptyLocationCases) {
        SCOPED_TRACE(c.name);
        Restart();
        saved->Put("LevelKey", c.savedLevel);
        LevelCatalogue catalogue(GetScene(), c.sizes);
        LevelsManager* manager = MakeManager(catalogue);

        manager->Initialize();
        for (int win = 0; win < c.wins; ++win) {
            manager->NextLevel();
        }

        ExpectPosition(*manager, catalogue, c.set, c.levelIndex, c.levelNumber);
        EXPECT_EQ(manager->LevelsLoop(), c.levelsLoop);
        // The loop key is written by a wrap, so without one it must be absent rather than "0".
        EXPECT_EQ(saved->Text("LevelsLoopKey"),
                  c.levelsLoop > 0 ? Saved(std::to_string(c.levelsLoop)) : Saved());
    }
}

// Start-up does not search beyond an empty first location, whereas a win does. A reset has no
// first level to go to, so it keeps the current template but still puts the counter back to 1 and
// saves it.
TEST_F(LevelProgression, EmptyFirstLocationResolvesNothingAndResetKeepsTheCurrentLevel) {
    LevelCatalogue catalogue(GetScene(), {0, 2});
    LevelsManager* manager = MakeManager(catalogue);
    TestSupport::LogCapture log;

    manager->Initialize();

    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "LevelsManager on 'Levels': the first location has no levels; no level is "
                                "resolved"}));
    EXPECT_EQ(manager->Info(), nullptr);
    EXPECT_EQ(manager->CurrentSet(), catalogue.Set(0));
    EXPECT_EQ(manager->LevelNumber(), 1);

    manager->NextLevel();
    EXPECT_EQ(manager->Info(), catalogue.Template(1, 0)) << "a win moves on from the empty location";
    EXPECT_EQ(manager->LevelNumber(), 1);

    // Drops the start-up error so that the exact comparison below sees just what the reset logs.
    log.Clear();
    manager->ResetLevel();
    EXPECT_EQ(manager->Info(), catalogue.Template(1, 0));
    EXPECT_EQ(manager->Level(), 1);
    EXPECT_EQ(saved->Text("LevelKey"), "1");
    EXPECT_EQ(manager->LevelNumber(), 1);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"LevelsManager on 'Levels': there is no first location "
                                                      "with levels; the current level stays"}));
}

TEST_F(LevelProgression, WithoutAnyLevelsAWinOnlyCountsTheLevel) {
    LevelCatalogue none(GetScene(), {});
    LevelsManager* manager = MakeManager(none);
    TestSupport::LogCapture log;
    manager->Initialize();
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "LevelsManager on 'Levels': no locations are set; no level is resolved"}));
    EXPECT_EQ(manager->CurrentSet(), nullptr);
    EXPECT_EQ(manager->NextSet(), nullptr);
    manager->NextLevel();
    EXPECT_EQ(manager->Level(), 2);
    EXPECT_EQ(manager->Info(), nullptr);

    // A total set by hand over locations that are all empty must not send the advance round for ever.
    LevelCatalogue empty(GetScene(), {0, 0});
    // Reads the same store as the manager above, so it starts from the 2 which that one saved; its
    // single win makes the 3 expected below.
    LevelsManager* handSet = MakeManager(empty, "HandSet");
    handSet->Initialize();
    // Without this the total would be 0; a positive total takes the win on to the search for a
    // location with levels, which has to give up after finding none.
    handSet->SetTotalLevels(3);
    log.Clear();
    handSet->NextLevel();
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"LevelsManager on 'HandSet': no location has levels; the "
                                        "current level stays"}));
    EXPECT_EQ(handSet->Info(), nullptr);
    // A search that finds no level counts no loop, even though it has been past the last location.
    EXPECT_EQ(handSet->LevelsLoop(), 0);
    EXPECT_EQ(handSet->Level(), 3);
    EXPECT_EQ(saved->Text("LevelKey"), "3");
}

} // namespace
