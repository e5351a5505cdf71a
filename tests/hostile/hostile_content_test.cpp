// Content a designer could get wrong, each a small change to a copy of the shipped content, run through
// the real program as a child process with bounded time and memory: `validate` refuses the change naming
// the file and the JSON path, or the change validates and `sim --races 1` plays the race to its end.
// Never a signal, a sanitizer report, a hang or runaway memory.
#include "tools/hostile/child_process.h"
#include "tools/hostile/content_edit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Paths here are relative to the content folder. They pick the file to edit and also open the line
// expected from `validate`, so they must be spelled as the program prints them.
constexpr const char* kForest = "levels/forest_01.json";
// A JSON pointer addresses nodes and components by index. Reordering them in the shipped level or
// scene makes the cases below edit something else, so these prefixes and the pointers in Cases()
// have to follow such a change.
constexpr const char* kForestInfo = "/nodes/0/components/0/fields";
constexpr const char* kRace = "scenes/race.json";
// The fields that hold the roster's `units` list and its `player`, both checked against each other
// and against the level's spawn points.
constexpr const char* kRoster = "/nodes/3/components/1/fields";

// Every child run of the suite gets these limits, so a change that makes the program loop or
// allocate without end fails its own case instead of stalling the whole suite.
Hostile::ChildLimits Limits() {
    Hostile::ChildLimits limits;
    // Sanitizer instrumentation slows the program, so that build gets four times the wall time,
    // 120 seconds against 30.
    limits.wallTime = std::chrono::seconds(LUMBERLANE_SANITIZED ? 120 : 30);
    // A run of the shipped content stays well under 200 MiB resident.
    if (LUMBERLANE_SANITIZED) {
        // AddressSanitizer reserves a huge range of virtual addresses for its shadow memory, so a
        // cap on address space would stop the child at startup. The resident size is capped
        // instead.
        limits.residentMb = 2048;
    } else {
        // Without a sanitizer the address space itself can be capped, which makes an oversized
        // allocation fail at the request, before its pages are touched.
        limits.addressSpaceMb = 2048;
    }
    return limits;
}

// What one case must lead to. An empty `file` selects the playing branch of the test, and the
// other two fields are then not read.
struct Expectation {
    // Empty: the change validates and the race plays to its end.
    std::string file;
    // Empty for a problem of the document as a whole. The expected line then begins with just
    // "file: ", which a line that also carries a pointer satisfies too, so `problem` has to do the
    // telling apart.
    std::string pointer;
    // A piece of the problem's text.
    std::string problem;
};

Expectation Plays() {
    return {};
}
// With `problem` left out, the search for an empty string succeeds in any line, so just the file
// and the pointer are checked. Give a piece of the text where the same place can be refused for
// several reasons.
Expectation Refused(std::string file, std::string pointer, std::string problem = {}) {
    return {std::move(file), std::move(pointer), std::move(problem)};
}

// One row of the table. The name becomes part of the test's name with everything but letters and
// digits turned into underscores, so two names must still differ after that.
struct Case {
    const char* name;
    // Edits the shared copy in place and returns nothing; a failed edit is reported through a
    // fatal gtest failure, which the test looks for afterwards.
    std::function<void(Hostile::ContentCopy&)> change;
    Expectation expect;
};

// The assertion catches a pointer that no longer exists in the shipped content, which would
// otherwise leave the case testing unchanged content. A failed ASSERT leaves just this helper, not
// the test, so the test checks HasFatalFailure() after the change.
void Set(Hostile::ContentCopy& copy, const std::string& file, const std::string& pointer, json value) {
    ASSERT_TRUE(copy.Set(file, pointer, std::move(value))) << file << " has no " << pointer;
}
// An empty optional in place of a value asks the copy to remove what the pointer names. Deleting a
// list element shifts the later ones down, so a case with several deletions must order them with
// care.
void Delete(Hostile::ContentCopy& copy, const std::string& file, const std::string& pointer) {
    ASSERT_TRUE(copy.Set(file, pointer, std::nullopt)) << file << " has no " << pointer;
}
// A level template changed by hand is no longer written from its description.
void HandEdited(Hostile::ContentCopy& copy, const std::string& file, const std::string& pointer, json value) {
    Set(copy, file, pointer, std::move(value));
    // The description has the same file name as its level: `levels/forest_01.json` pairs with
    // `level_descriptions/forest_01.json`. Removing a file that does not exist is no error here.
    std::filesystem::remove(copy.Folder() / "level_descriptions" / fs::path(file).filename());
}
// The field may itself be a path: At(kForestInfo, "spawnPoints/2") gives
// "/nodes/0/components/0/fields/spawnPoints/2".
std::string At(const std::string& base, const std::string& field) {
    return base + "/" + field;
}

// Nine prefabs, each with ten children instancing the one before: no cycle, but 10^8 nodes at the top.
void FanOut(Hostile::ContentCopy& copy) {
    // The bottom of the chain is a single node without children; each file above it refers to the
    // one written just before.
    copy.Write("prefabs/fan/fan_1.json", json{{"nodes", json::array({{{"name", "Leaf"}}})}});
    // Counting each branch as the root of the prefab it instances, a level holds 1 + 10 times the
    // nodes of the one below: 1, 11, 111, 1111, 11111, then 111111 at level 6. That is the first
    // above 50000, which is why the case expects fan_6.json to be named and not fan_9.json.
    for (int level = 2; level <= 9; ++level) {
        json children = json::array();
        for (int i = 0; i < 10; ++i) {
            children.push_back({{"prefab", "prefabs/fan/fan_" + std::to_string(level - 1) + ".json"},
                                {"name", "Branch" + std::to_string(i)}});
        }
        copy.Write("prefabs/fan/fan_" + std::to_string(level) + ".json",
                   json{{"nodes", json::array({{{"name", "Fan"}, {"children", children}}})}});
    }
}

// The table is built on the first call and kept, so the suite can take its size while registering
// tests and each test can hold a reference to its row. A new case needs just a new row, since the
// tests run by index.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"shipped content", [](Hostile::ContentCopy&) {}, Plays()},
        {"softer trees",
         [](auto& c) { Set(c, "prefabs/trees/pine_tree.json", "/nodes/0/components/1/fields/max", 3); },
         Plays()},
        {"finish pulled in",
         [](auto& c) {
             // Child 5 is the finish point and child 6 its trigger. Both go to z 90, so the finish
             // and the trigger that detects it stay together and the shorter race can still end.
             Set(c, kForest, "/nodes/0/children/5/position", {0, 0, 90});
             Set(c, kForest, "/nodes/0/children/6/position", {0, 1, 90});
             // Edited by hand, the level is no longer written from its description.
             std::filesystem::remove(c.Folder() / "level_descriptions/forest_01.json");
         },
         Plays()},
        {"trunk radius 1e13",
         [](auto& c) {
             Set(c, "prefabs/trees/pine_tree.json", "/nodes/0/children/1/components/0/fields/radius", 1e13);
         },
         Refused("prefabs/trees/pine_tree.json", "/nodes/0/children/1/components/0/fields/radius")},
        {"ground size 1e38",
         [](auto& c) {
             // 1e38 is finite even as a 32-bit float, whose largest value is about 3.4e38. A check
             // for infinity alone would let it through, so a limit on the size has to refuse it.
             Set(c, kForest, "/nodes/0/children/0/components/0/fields/size", {1e38, 0.5, 150});
         },
         Refused(kForest, "/nodes/0/children/0/components/0/fields/size")},
        {"raft at z 1e38",
         [](auto& c) {
             Set(c, kForest, "/nodes/0/children/7/children/1/position", {0, 0, 1e38});
         },
         Refused(kForest, "/nodes/0/children/7/children/1/position")},
        {"scale 1e30",
         [](auto& c) {
             Set(c, kForest, "/nodes/0/children/1/children/0/scale", {1, 1e30, 1});
         },
         Refused(kForest, "/nodes/0/children/1/children/0/scale")},
        {"nested scales multiply past the world",
         [](auto& c) {
             // Two scales of 1000 on a parent and its child multiply to 1000000. The refusal is
             // expected at the collider's radius, where the product takes effect, and not at
             // either scale.
             Set(c, "prefabs/trees/pine_tree.json", "/nodes/0/scale", {1000, 1000, 1000});
             Set(c, "prefabs/trees/pine_tree.json", "/nodes/0/children/1/scale", {1000, 1000, 1000});
         },
         Refused("prefabs/trees/pine_tree.json", "/nodes/0/children/1/components/0/fields/radius")},
        {"prefab fan-out", FanOut, Refused("prefabs/fan/fan_6.json", "/nodes", "more than 50000 nodes")},
        {"no spawn points", [](auto& c) { Set(c, kForest, At(kForestInfo, "spawnPoints"), json::array()); },
         Refused(kForest, At(kForestInfo, "spawnPoints"))},
        {"fewer spawn points than racers",
         [](auto& c) { Delete(c, kForest, At(kForestInfo, "spawnPoints/2")); },
         Refused(kRace, At(kRoster, "units"), "spawn points")},
        {"one spawn point twice",
         [](auto& c) { Set(c, kForest, At(kForestInfo, "spawnPoints/2"), "Forest01/Spawns/Lane1"); },
         Refused(kForest, At(kForestInfo, "spawnPoints/2"))},
        {"location without levels",
         [](auto& c) { Set(c, "locations/forest.json", "/fields/levels", json::array()); },
         Refused("locations/forest.json", "/fields/levels")},
        {"catalogue without locations",
         [](auto& c) { Set(c, kRace, "/nodes/0/components/0/fields/settings/sets", json::array()); },
         Refused(kRace, "/nodes/0/components/0/fields/settings/sets")},
        {"finish and trigger behind the start",
         [](auto& c) {
             // With both behind the start, the finish point is the one expected to be named. The
             // next case moves the trigger alone and expects the trigger's field.
             Set(c, kForest, "/nodes/0/children/5/position", {0, 0, -20});
             Set(c, kForest, "/nodes/0/children/6/position", {0, 1, -20});
         },
         Refused(kForest, At(kForestInfo, "finishPoint"))},
        {"trigger behind the start",
         [](auto& c) {
             Set(c, kForest, "/nodes/0/children/6/position", {0, 1, -20});
         },
         Refused(kForest, At(kForestInfo, "finishTrigger"))},
        {"trigger at the start line", [](auto& c) { Delete(c, kForest, "/nodes/0/children/6/position"); },
         Refused(kForest, At(kForestInfo, "finishTrigger"), "ahead of the start")},
        {"trigger beside the lanes",
         [](auto& c) {
             // Here x is wrong while z stays ahead of the start, and in the next case it is the
             // height. Together they cover a trigger that racers would pass without touching.
             Set(c, kForest, "/nodes/0/children/6/position", {40, 1, 120});
         },
         Refused(kForest, At(kForestInfo, "finishTrigger"))},
        {"trigger in the sky",
         [](auto& c) {
             Set(c, kForest, "/nodes/0/children/6/position", {0, 30, 120});
         },
         Refused(kForest, At(kForestInfo, "finishTrigger"))},
        {"trigger without a collider",
         [](auto& c) { Delete(c, kForest, "/nodes/0/children/6/components/0"); },
         Refused(kForest, At(kForestInfo, "finishTrigger"))},
        {"finish 100 km away",
         [](auto& c) {
             // This distance is refused at the node's position itself, as a coordinate out of
             // range. Compare the next case, where z 5000 is an acceptable coordinate but lies
             // past the ground, so the level's finishPoint field is named instead.
             Set(c, kForest, "/nodes/0/children/5/position", {0, 0, 100000});
             Set(c, kForest, "/nodes/0/children/6/position", {0, 1, 100000});
         },
         Refused(kForest, "/nodes/0/children/5/position")},
        {"finish past the ground",
         [](auto& c) {
             Set(c, kForest, "/nodes/0/children/5/position", {0, 0, 5000});
             Set(c, kForest, "/nodes/0/children/6/position", {0, 1, 5000});
         },
         Refused(kForest, At(kForestInfo, "finishPoint"), "walkable ground")},
        {"one racer three times",
         [](auto& c) {
             // The first mention is fine and the second is the duplicate, hence index 1 in the
             // expected pointer.
             Set(c, kRace, At(kRoster, "units"), {"Racers/Player", "Racers/Player", "Racers/Player"});
         },
         Refused(kRace, At(kRoster, "units/1"))},
        {"player not in the roster",
         [](auto& c) {
             // The list of units is valid by itself; it is the `player` field that now refers to a
             // racer outside it, so that field is named.
             Set(c, kRace, At(kRoster, "units"), {"Racers/RivalBjorn", "Racers/RivalGreta"});
         },
         Refused(kRace, At(kRoster, "player"))},
        {"continue button without a width",
         [](auto& c) {
             // The edit touches just the x component, but the expected pointer stops at the whole
             // sizeDelta, because the button's size is judged as a pair.
             Set(c, kRace, "/nodes/7/children/3/children/4/components/0/fields/sizeDelta/0", -1e13);
         },
         Refused(kRace, "/nodes/7/children/3/children/4/components/0/fields/sizeDelta", "button")},
        {"start button off the canvas",
         [](auto& c) {
             Set(c, kRace, "/nodes/7/children/1/children/1/components/0/fields/anchoredPosition", {0, 1e38});
         },
         Refused(kRace, "/nodes/7/children/1/children/1/components/0/fields/anchoredPosition",
                 "off its canvas")},
        {"trees that cannot be felled",
         [](auto& c) {
             // The prefab changes but the level is named: the refusal is expected at the first
             // place in the forest that uses such a tree.
             Set(c, "prefabs/trees/birch_tree.json", "/nodes/0/components/1/fields/immortal", true);
         },
         Refused(kForest, "/nodes/0/children/2/children/0", "can never be felled")},
        {"a tree scaled x1000",
         [](auto& c) {
             // These edits go through HandEdited so that the level's description does not stand
             // beside a level that no longer matches it. The same tree at scale 3 is the "stout
             // tree" case below, which must play.
             HandEdited(c, kForest, "/nodes/0/children/2/children/0/scale", {1000, 1000, 1000});
         },
         Refused(kForest, "/nodes/0/children/2/children/0", "into the next lane")},
        {"a rival's tree reaching into the player's lane",
         [](auto& c) {
             // The expected pointer leads into the instance's overrides, not to its scale, since
             // the collider set there is what the scale of 10 stretches into the next lane.
             HandEdited(c, kForest, "/nodes/0/children/2/children/3/scale", {10, 10, 10});
         },
         Refused(kForest, "/nodes/0/children/2/children/3/overrides/0/fields/collider",
                 "into the next lane")},
        {"a stout tree within its lane",
         [](auto& c) {
             // The counterpart of the refusals above: a larger tree that keeps to its lane must
             // validate and play, so the lane check cannot simply forbid scaling.
             HandEdited(c, kForest, "/nodes/0/children/2/children/0/scale", {3, 3, 3});
         },
         Plays()},
        {"a tree on a spawn point",
         [](auto& c) {
             HandEdited(c, kForest, "/nodes/0/children/2/children/0/position", {0, 0, -8});
         },
         Refused(kForest, "/nodes/0/children/2/children/0", "covers spawn point 0")},
        {"a run that never swings",
         [](auto& c) { Delete(c, "graphs/racer_model.json", "/layers/0/states/1/transitions"); },
         Refused("prefabs/racers/player.json", "/nodes/0/children/0/components/1/fields/animator",
                 "graphs/racer_model.json at /layers/0/states/1/transitions")},
        {"an idle that never swings",
         [](auto& c) { Delete(c, "graphs/racer_model.json", "/layers/0/states/0/transitions"); },
         Refused("prefabs/racers/rival_bjorn.json", "/nodes/0/children/0/components/1/fields/animator",
                 "graphs/racer_model.json at /layers/0/states/0/transitions")},
        {"a swing without a way out",
         [](auto& c) { Delete(c, "graphs/racer_model.json", "/layers/0/states/2/transitions"); }, Plays()},
        {"a player that never starts",
         [](auto& c) { Delete(c, "graphs/player_logic.json", "/layers/0/states/0/transitions"); },
         Refused("prefabs/racers/player.json", "/nodes/0/components/0/fields/graph", "\"Start\" trigger")},
        {"a rival's swing that never ends",
         [](auto& c) { Delete(c, "graphs/rival_logic.json", "/layers/0/states/3/transitions"); },
         Refused(
             "prefabs/racers/rival_bjorn.json", "/nodes/0/components/0/fields/graph",
             "/layers/0/states/3/transitions, state \"Attack\" has no transition on the \"Move\" trigger")},
        {"a rival that cannot win",
         [](auto& c) { Set(c, "graphs/rival_logic.json", "/layers/0/anyStateTransitions", json::array()); },
         Refused("prefabs/racers/rival_greta.json", "/nodes/0/components/0/fields/graph", "\"Win\" trigger")},
        {"a game state replaced", [](auto& c) { Set(c, kRace, "/nodes/2/components/4/type", "MenuState"); },
         Refused(kRace, "/nodes/2/components/0", "ShowWinner state")},
        {"complete panel removed", [](auto& c) { Delete(c, kRace, "/nodes/7/children/3"); },
         Refused(kRace, "/nodes/2/components/0", "CompletePanel")},
        {"a fade of 1e38 seconds",
         [](auto& c) { Set(c, "graphs/transition_fade.json", "/layers/0/states/0/length", 1e38); },
         Refused("graphs/transition_fade.json", "/layers/0/states/0/length")},
        {"a felled tree leaves its trunk",
         [](auto& c) {
             // The list still names a node, but it covers the model alone, so it is the content of
             // the list that is refused and not a missing field.
             Set(c, "prefabs/trees/birch_tree.json", "/nodes/0/components/0/fields/objectsToDestroy",
                 json::array({"BirchTree/Model"}));
         },
         Refused("prefabs/trees/birch_tree.json", "/nodes/0/components/0/fields/objectsToDestroy")},
        {"a tree without its fields",
         [](auto& c) { Delete(c, "prefabs/trees/birch_tree.json", "/nodes/0/components/0/fields"); },
         Refused("prefabs/trees/birch_tree.json", "/nodes/0/components/0/fields/eventChannel", "required")},
        {"a continue button that calls nothing",
         [](auto& c) {
             // The handler entry stays in the list and loses just its operation, so the missing
             // field is reported inside entry 0.
             Delete(c, kRace, "/nodes/7/children/3/children/4/components/3/fields/upHandler/0/operation");
         },
         Refused(kRace, "/nodes/7/children/3/children/4/components/3/fields/upHandler/0/operation",
                 "required")},
        {"a locked start button",
         [](auto& c) {
             Set(c, kRace, "/nodes/7/children/1/children/1/components/3/fields/interactable", false);
         },
         Refused(kRace, "/nodes/7/children/1/children/1/components/3/fields/interactable")},
        {"complete panel shown at the start", [](auto& c) { Delete(c, kRace, "/nodes/7/children/3/active"); },
         Refused(kRace, "/nodes/2/components/0", "starts shown")},
        {"a continue button that takes no touches",
         [](auto& c) {
             Set(c, kRace, "/nodes/7/children/3/children/4/components/1/fields/raycastTarget", false);
         },
         Refused(kRace, "/nodes/7/children/3/children/4/components/1/fields/raycastTarget")},
        {"a swing that never lands",
         [](auto& c) { Delete(c, "graphs/racer_model.json", "/layers/0/states/2/events"); },
         Refused("prefabs/racers/player.json", "", "\"Attack\" event")},
        {"an empty game scene", [](auto& c) { Set(c, kRace, "/nodes", json::array()); },
         Refused(kRace, "/nodes", "holds no GameStatesManager")},
        {"no game scene", [](auto& c) { std::filesystem::remove(c.Folder() / kRace); },
         Refused(kRace, "", "no such file")},
        {"a start button with no components",
         [](auto& c) { Set(c, kRace, "/nodes/7/children/1/children/1/components", json::array()); },
         Refused(kRace, "/nodes/2/components/0", "StartTransitionToGame")},
        {"start point null", [](auto& c) { Set(c, kForest, At(kForestInfo, "startPoint"), nullptr); },
         Refused(kForest, At(kForestInfo, "startPoint"), "required")},
        {"start point deleted", [](auto& c) { Delete(c, kForest, At(kForestInfo, "startPoint")); },
         Refused(kForest, At(kForestInfo, "startPoint"), "required")},
        {"raft deleted", [](auto& c) { Delete(c, kForest, At(kForestInfo, "raft")); },
         Refused(kForest, At(kForestInfo, "raft"), "required")},
        {"haptic request without its channel",
         [](auto& c) { Delete(c, "haptics/requests/perfect_hit.json", "/fields/eventChannel"); },
         Refused("haptics/requests/perfect_hit.json", "/fields/eventChannel", "required")},
        {"all-NUL file", [](auto& c) { c.WriteBytes("settings/physics.json", std::string(64, '\0')); },
         Refused("settings/physics.json", "", "not a text file")},
        {"a list for a document", [](auto& c) { c.WriteBytes("settings/physics.json", "[1, 2]"); },
         Refused("settings/physics.json", "", "the document is")},
        {"object with neither key", [](auto& c) { c.WriteBytes("settings/physics.json", R"({"typ": 1})"); },
         Refused("settings/physics.json", "/typ")},
    };
    return cases;
}

// The parameter is an index into Cases(). All tests of a process share one copy of the content,
// which saves copying it for each case and makes restoring it after each one a must.
class HostileContent : public ::testing::TestWithParam<size_t> {
protected:
    static void SetUpTestSuite() {
        // The process id keeps apart test processes that run at the same time, each with its own
        // copy and data folder.
        const fs::path work = fs::temp_directory_path() / ("lumberlane_hostile_" + std::to_string(getpid()));
        _copy = std::make_unique<Hostile::ContentCopy>(fs::path(LUMBERLANE_SOURCE_DIR) / "content",
                                                       work / "content");
        // The data folder lies beside the content copy, not inside it, so what a race saves does
        // not become part of the content under test.
        _data = work / "data";
    }
    static void TearDownTestSuite() {
        // The path is taken first, because after the reset there is no copy left to ask for its
        // folder.
        const fs::path work = _copy->Folder().parent_path();
        // The copy is released before its folder is deleted; being static, it would otherwise live
        // on until the program exits.
        _copy.reset();
        fs::remove_all(work);
    }
    // gtest calls this after a failed assertion too, so a broken case does not pass its edits on
    // to the next.
    void TearDown() override { _copy->Restore(); }

    // Adds the program's path in front of the arguments and checks what must hold for any run: a
    // normal exit and no sanitizer report. The checks are EXPECT because ASSERT cannot be used in
    // a function that returns a value; the caller goes on to judge the exit code.
    static Hostile::ChildResult Run(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {LUMBERLANE_PROGRAM};
        argv.insert(argv.end(), args.begin(), args.end());
        Hostile::ChildResult result = Hostile::RunChild(argv, Limits());
        EXPECT_TRUE(result.Exited()) << args[0] << ": " << result.Describe() << "\n" << result.err;
        EXPECT_FALSE(result.SanitizerReport()) << result.err;
        return result;
    }

    static std::unique_ptr<Hostile::ContentCopy> _copy;
    static fs::path _data;
};

std::unique_ptr<Hostile::ContentCopy> HostileContent::_copy;
fs::path HostileContent::_data;

TEST_P(HostileContent, IsRefusedWithItsPathOrPlaysToTheEnd) {
    const Case& c = Cases()[GetParam()];
    // The edits go to files on disk, which the child process then reads by itself; nothing is
    // shared with it in memory.
    c.change(*_copy);
    // Stops here if the edit could not be applied, since the assertion inside Set or Delete has
    // left just that helper.
    ASSERT_FALSE(HasFatalFailure());
    const Hostile::ChildResult validate = Run({"validate", _copy->Folder().string()});
    const Expectation& expect = c.expect;
    if (!expect.file.empty()) {
        // Exit code 1 means the content was checked and refused. Bad usage exits with 2, so a
        // mistake in the arguments does not pass for a refusal.
        EXPECT_EQ(validate.exitCode, 1) << validate.out;
        // "file: pointer: problem", or "file: problem" for the document as a whole.
        const std::string head = expect.file + ": " + (expect.pointer.empty() ? "" : expect.pointer + ": ");
        bool named = false;
        // Walks the output line by line. On a last line without a newline, `end` is npos: substr
        // clips the length to what is left, and `start` is set to the size to end the loop.
        for (size_t start = 0; start < validate.out.size();) {
            const size_t end = validate.out.find('\n', start);
            const std::string line = validate.out.substr(start, end - start);
            // One matching line is enough, so an edit may cause further problems elsewhere. Head
            // and problem must be in the same line, or two unrelated lines could satisfy the case
            // together.
            named = named || (line.starts_with(head) && line.find(expect.problem) != std::string::npos);
            start = end == std::string::npos ? validate.out.size() : end + 1;
        }
        EXPECT_TRUE(named) << "no line '" << head << "..." << expect.problem << "' in:\n" << validate.out;
        // Refused content is not raced; the simulation below is for content that validated.
        return;
    }
    // Fatal, because a race on content that was refused would just add a second, misleading
    // failure.
    ASSERT_EQ(validate.exitCode, 0) << validate.out;
    // Clears what an earlier playing case saved, so each race starts from the first level, as the
    // expected "race 1: level 1" needs. A folder that does not exist yet is no error.
    fs::remove_all(_data);
    // The fixed seed keeps the race the same from run to run, so a failure can be repeated.
    const Hostile::ChildResult sim = Run({"sim", "--races", "1", "--seed", "1", "--content",
                                          _copy->Folder().string(), "--data-dir", _data.string()});
    EXPECT_EQ(sim.exitCode, 0) << sim.out << sim.err;
    // The text ends before the winner's name: any racer may win, as long as the race was finished
    // and reported.
    EXPECT_NE(sim.out.find("race 1: level 1, winner "), std::string::npos) << sim.out << sim.err;
}

// The end of the range is exclusive, so the indices run from 0 to the last row.
INSTANTIATE_TEST_SUITE_P(Cases, HostileContent, ::testing::Range<size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string name;
                             for (const char c : std::string(Cases()[info.param].name)) {
                                 // gtest accepts just letters, digits and underscores here: "scale
                                 // 1e30" becomes "scale_1e30". The cast matters because isalnum is
                                 // undefined for a negative char.
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

} // namespace
