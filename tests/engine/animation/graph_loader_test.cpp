/*
 * Parses animator graphs from inline JSON and from disk and checks what the loader makes of them.
 * One large valid graph is compared with its loaded form, defaults and lookups included, while a
 * table of faulty ones must each yield no graph and one exact error, which is also logged. The
 * remaining tests go through real files and through a behaviour type that is unregistered after
 * loading. Recorder, Plain and the shared registry that knows them come from the support header.
 */
#include "animator_test_support.h"

#include "log_capture.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace AnimationTest;
using Engine::AnimatorConditionMode;
using Engine::AnimatorParameterType;
using Engine::HashName;

// The indexes checked below follow the order of the entries here, so inserting a parameter, state
// or behaviour shifts them. Three entries are out of the plain order: Idle lists its later event
// first, Base starts in its second state, and Arms names no default state at all.
constexpr const char* kFullGraph = R"({
  "parameters": [
    {"name": "Move", "type": "trigger"},
    {"name": "Attack", "type": "bool", "default": true},
    {"name": "MoveSpeed", "type": "float", "default": 1.5},
    {"name": "Level", "type": "int", "default": -3}
  ],
  "layers": [
    {
      "name": "Base",
      "defaultState": "Run",
      "states": [
        {"name": "Idle", "length": 2, "loop": true,
         "events": [{"time": 0.75, "handler": "Late"}, {"time": 0.25, "handler": "Early", "string": "s", "int": 4, "float": 0.5}],
         "behaviours": [{"type": "Recorder", "fields": {"label": "idle"}}, {"type": "Plain"}],
         "transitions": [
           {"to": "Run", "conditions": [{"parameter": "Move", "mode": "If"},
                                        {"parameter": "MoveSpeed", "mode": "Greater", "threshold": 0.5},
                                        {"parameter": "Level", "mode": "NotEqual", "threshold": 2}],
            "exitTime": 0.5, "duration": 0.25, "fixedDuration": false, "offset": 0.1}
         ]},
        {"name": "Run", "speed": 2, "speedParameter": "MoveSpeed",
         "transitions": [{"to": "Idle", "exitTime": 1}]}
      ],
      "anyStateTransitions": [
        {"to": "Idle", "conditions": [{"parameter": "Attack", "mode": "IfNot"}], "canTransitionToSelf": true}
      ]
    },
    {"name": "Arms", "weight": 0.5, "states": [{"name": "Down"}]}
  ]
})";

TEST(AnimatorGraphLoader, ReadsEveryPartOfAGraphInFileOrder) {
    const auto graph = LoadGraph(kFullGraph);
    ASSERT_TRUE(graph);
    // LoadGraph passes this file name when the caller gives none, and the graph takes it as its
    // own name.
    EXPECT_EQ(graph->Name(), "graphs/test.json");

    const auto parameters = graph->Parameters();
    ASSERT_EQ(parameters.size(), 4u);
    const std::vector<std::pair<std::string, AnimatorParameterType>> expected = {
        {"Move", AnimatorParameterType::Trigger},
        {"Attack", AnimatorParameterType::Bool},
        {"MoveSpeed", AnimatorParameterType::Float},
        {"Level", AnimatorParameterType::Int}};
    // A parameter's place in the file is its index in the graph; speedParameter and FindParameter
    // below give that same index.
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(parameters[i].name, expected[i].first);
        EXPECT_EQ(parameters[i].nameHash, HashName(expected[i].first));
        EXPECT_EQ(parameters[i].type, expected[i].second);
    }
    EXPECT_TRUE(parameters[1].defaultBool);
    EXPECT_FLOAT_EQ(parameters[2].defaultFloat, 1.5f);
    EXPECT_EQ(parameters[3].defaultInt, -3);

    ASSERT_EQ(graph->LayerCount(), 2);
    EXPECT_EQ(graph->Layers()[0].name, "Base");
    EXPECT_FLOAT_EQ(graph->Layers()[1].weight, 0.5f);
    // defaultState is an index into one list that holds the states of both layers, not a position
    // within the layer.
    EXPECT_EQ(graph->States()[graph->Layers()[0].defaultState].name, "Run");
    EXPECT_EQ(graph->States()[graph->Layers()[1].defaultState].fullPath, "Arms.Down")
        << "first state by default";

    const auto& idle = graph->States()[0];
    EXPECT_EQ(idle.fullPath, "Base.Idle");
    // A state carries two hashes, one of its bare name and one of the path with the layer in
    // front. FindState further down accepts either.
    EXPECT_EQ(idle.shortNameHash, HashName("Idle"));
    EXPECT_EQ(idle.fullPathHash, HashName("Base.Idle"));
    EXPECT_FLOAT_EQ(idle.length, 2.0f);
    EXPECT_TRUE(idle.loop);
    ASSERT_EQ(idle.events.size(), 2u);
    // The file has "Late" at 0.75 before "Early" at 0.25, so file order would put the wrong
    // handler first.
    EXPECT_EQ(idle.events[0].handler, "Early") << "events sorted by time";
    EXPECT_EQ(idle.events[0].handlerHash, HashName("Early"));
    EXPECT_EQ(idle.events[0].stringParameter, "s");
    EXPECT_EQ(idle.events[0].intParameter, 4);
    EXPECT_FLOAT_EQ(idle.events[0].floatParameter, 0.5f);

    ASSERT_EQ(idle.transitions.size(), 1u);
    const auto& toRun = idle.transitions[0];
    EXPECT_EQ(graph->States()[toRun.destination].name, "Run");
    ASSERT_EQ(toRun.conditions.size(), 3u);
    EXPECT_EQ(toRun.conditions[0].mode, AnimatorConditionMode::If);
    EXPECT_EQ(toRun.conditions[1].mode, AnimatorConditionMode::Greater);
    EXPECT_FLOAT_EQ(toRun.conditions[1].threshold, 0.5f);
    // Level is an int parameter, so its threshold is read from the whole-number member, while the
    // float condition above uses threshold.
    EXPECT_EQ(toRun.conditions[2].intThreshold, 2);
    // The file has no flag for this: giving an exitTime is what sets it.
    EXPECT_TRUE(toRun.hasExitTime);
    EXPECT_FLOAT_EQ(toRun.exitTime, 0.5f);
    EXPECT_FLOAT_EQ(toRun.duration, 0.25f);
    EXPECT_FALSE(toRun.fixedDuration);
    EXPECT_FLOAT_EQ(toRun.offset, 0.1f);

    // Run leaves out most fields, so the checks on it pin the loader's defaults: length 1, no
    // loop, duration 0 and a fixed duration.
    const auto& run = graph->States()[1];
    EXPECT_FLOAT_EQ(run.length, 1.0f) << "a state without a clip lasts one second";
    EXPECT_FALSE(run.loop);
    EXPECT_FLOAT_EQ(run.speed, 2.0f);
    // The name "MoveSpeed" has been resolved to its index, 2, as the third parameter in the file.
    EXPECT_EQ(run.speedParameter, 2);
    // An exit time is enough for a transition without conditions; one that has neither is refused
    // in the table below.
    EXPECT_TRUE(run.transitions[0].conditions.empty());
    EXPECT_TRUE(run.transitions[0].fixedDuration);
    EXPECT_FLOAT_EQ(run.transitions[0].duration, 0.0f);

    ASSERT_EQ(graph->Layers()[0].anyStateTransitions.size(), 1u);
    // The flag is accepted here because this is an any-state transition. On a state's own
    // transition the same field is an error.
    EXPECT_TRUE(graph->Layers()[0].anyStateTransitions[0].canTransitionToSelf);

    ASSERT_EQ(graph->Behaviours().size(), 2u);
    EXPECT_EQ(graph->Behaviours()[0].type, "Recorder");
    EXPECT_EQ(graph->Behaviours()[1].type, "Plain");
    // Behaviours lie in one list for the whole graph, and a state marks its share by a first index
    // and a count. Idle's 0 and 2 cover Recorder and Plain.
    EXPECT_EQ(idle.firstBehaviour, 0);
    EXPECT_EQ(idle.behaviourCount, 2);

    EXPECT_EQ(graph->FindState(0, HashName("Idle")), 0);
    EXPECT_EQ(graph->FindState(0, HashName("Base.Run")), 1);
    // Base has an Idle at index 0, so a search that ignored the layer would return 0 here instead
    // of -1, the answer for not found.
    EXPECT_EQ(graph->FindState(1, HashName("Idle")), -1) << "states are looked up on their own layer";
    EXPECT_EQ(graph->FindParameter(HashName("Level")), 3);
}

// One row of the table of faulty files. The label serves as the printed value and as the source of
// the test's name, and error is the entire message, file name included. The pointers refer to
// string literals, which live as long as the program, so rows can be copied freely.
struct BadGraph {
    const char* label;
    const char* json;
    const char* error;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const BadGraph& bad) {
    return out << bad.label;
}

// Holds no state of its own; it ties the test body to the rows, each of which runs as a separate
// test.
class AnimatorGraphLoaderRejects : public ::testing::TestWithParam<BadGraph> {};

TEST_P(AnimatorGraphLoaderRejects, TheFileWithOneMessageNamingFilePointerAndProblem) {
    // Has to exist before Parse runs, since the error is logged during that call.
    TestSupport::LogCapture log;
    const auto result = Engine::AnimatorGraphLoader(Registry()).Parse(GetParam().json, "graphs/racer.json");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.graph, nullptr) << "nothing half-loaded";
    // For faulty behaviour fields the message is put together from two sides: the field reader
    // returns "/label: expected a string", and the loader sets the file name and the path down to
    // "/fields" in front of it.
    EXPECT_EQ(result.error, GetParam().error);
    // Comparing the whole list also proves that the error was logged once and that no second one
    // followed.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{GetParam().error});
}

// Errors are matched to the letter, and positions in a pointer count from 0: state C, third in its
// layer, is /layers/0/states/2. The syntax error quotes the JSON library's own wording, so a
// change there breaks that row; its column 13 is the brace right after the twelve characters of
// {"layers": [. In "state of another layer", B does exist in Top, yet a transition in Base may not
// name it. Rows about a bad parameter can leave the layers empty because the parameter is what
// gets reported.
INSTANTIATE_TEST_SUITE_P(
    Files, AnimatorGraphLoaderRejects,
    ::testing::Values(
        BadGraph{
            "unknown parameter",
            R"({"parameters": [{"name": "Jump", "type": "trigger"}], "layers": [{"name": "Base", "states": [
                     {"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "Jmp", "mode": "If"}]}]}]}]})",
            R"(graphs/racer.json: /layers/0/states/0/transitions/0/conditions/0/parameter: unknown parameter "Jmp")"},
        BadGraph{"unknown speed parameter",
                 R"({"layers": [{"name": "Base", "states": [{"name": "A", "speedParameter": "Fast"}]}]})",
                 R"(graphs/racer.json: /layers/0/states/0/speedParameter: unknown parameter "Fast")"},
        BadGraph{
            "unknown state in a transition",
            R"({"layers": [{"name": "Base", "states": [{"name": "A"}], "anyStateTransitions": [{"to": "B", "exitTime": 1}]}]})",
            R"(graphs/racer.json: /layers/0/anyStateTransitions/0/to: unknown state "B")"},
        BadGraph{
            "state of another layer",
            R"({"layers": [{"name": "Base", "states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]},
                                {"name": "Top", "states": [{"name": "B"}]}]})",
            R"(graphs/racer.json: /layers/0/states/0/transitions/0/to: unknown state "B")"},
        BadGraph{"unknown default state",
                 R"({"layers": [{"name": "Base", "defaultState": "Idel", "states": [{"name": "Idle"}]}]})",
                 R"(graphs/racer.json: /layers/0/defaultState: unknown state "Idel")"},
        BadGraph{
            "unknown behaviour",
            R"({"layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "B"}, {"name": "C", "behaviours": [{"type": "Foo"}]}]}]})",
            R"(graphs/racer.json: /layers/0/states/2/behaviours/0/type: unknown behaviour "Foo")"},
        BadGraph{
            "fields on a behaviour without fields",
            R"({"layers": [{"name": "Base", "states": [{"name": "A", "behaviours": [{"type": "Plain", "fields": {"speed": 2}}]}]}]})",
            R"(graphs/racer.json: /layers/0/states/0/behaviours/0/fields/speed: unknown field "speed")"},
        BadGraph{
            "a field the reader refuses",
            R"({"layers": [{"name": "Base", "states": [{"name": "A", "behaviours": [{"type": "Recorder", "fields": {"label": 3}}]}]}]})",
            R"(graphs/racer.json: /layers/0/states/0/behaviours/0/fields/label: expected a string)"},
        BadGraph{"unknown field", R"({"layers": [{"name": "Base", "states": [{"name": "A", "lenght": 2}]}]})",
                 R"(graphs/racer.json: /layers/0/states/0/lenght: unknown field "lenght")"},
        BadGraph{
            "syntax error", R"({"layers": [})",
            R"(graphs/racer.json: parse error at line 1, column 13: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal)"},
        BadGraph{"not an object", R"([1, 2])", R"(graphs/racer.json: expected an object)"},
        BadGraph{"no layers", R"({"parameters": []})",
                 R"(graphs/racer.json: /layers: missing required field)"},
        BadGraph{"a layer without states", R"({"layers": [{"name": "Base", "states": []}]})",
                 R"(graphs/racer.json: /layers/0/states: a layer needs at least one state)"},
        BadGraph{
            "duplicate parameter",
            R"({"parameters": [{"name": "Move", "type": "bool"}, {"name": "Move", "type": "trigger"}], "layers": []})",
            R"(graphs/racer.json: /parameters/1/name: duplicate parameter "Move")"},
        BadGraph{"duplicate state",
                 R"({"layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "A"}]}]})",
                 R"(graphs/racer.json: /layers/0/states/1/name: duplicate state "A")"},
        BadGraph{"unknown parameter type",
                 R"({"parameters": [{"name": "Move", "type": "string"}], "layers": []})",
                 R"(graphs/racer.json: /parameters/0/type: unknown parameter type "string")"},
        BadGraph{
            "a mode that does not fit the parameter",
            R"({"parameters": [{"name": "Move", "type": "bool"}], "layers": [{"name": "Base", "states": [
                     {"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "Move", "mode": "Greater", "threshold": 1}]}]}]}]})",
            R"(graphs/racer.json: /layers/0/states/0/transitions/0/conditions/0/mode: "Greater" does not apply to the bool parameter "Move")"},
        BadGraph{
            "a comparison without threshold",
            R"({"parameters": [{"name": "Level", "type": "int"}], "layers": [{"name": "Base", "states": [
                     {"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "Level", "mode": "Equals"}]}]}]}]})",
            R"(graphs/racer.json: /layers/0/states/0/transitions/0/conditions/0/threshold: missing required field)"},
        BadGraph{
            "a transition that could never wait",
            R"({"layers": [{"name": "Base", "states": [{"name": "A", "transitions": [{"to": "A"}]}]}]})",
            R"(graphs/racer.json: /layers/0/states/0/transitions/0: a transition needs a condition or an exit time)"},
        BadGraph{
            "self transitions outside any state",
            R"({"layers": [{"name": "Base", "states": [{"name": "A", "transitions": [{"to": "A", "exitTime": 1, "canTransitionToSelf": true}]}]}]})",
            R"(graphs/racer.json: /layers/0/states/0/transitions/0/canTransitionToSelf: applies only to any-state transitions)"},
        BadGraph{"a length in words",
                 R"({"layers": [{"name": "Base", "states": [{"name": "A", "length": "long"}]}]})",
                 R"(graphs/racer.json: /layers/0/states/0/length: expected a number, got "long")"},
        BadGraph{"a zero length", R"({"layers": [{"name": "Base", "states": [{"name": "A", "length": 0}]}]})",
                 R"(graphs/racer.json: /layers/0/states/0/length: must be greater than 0)"},
        BadGraph{
            "an event outside the clip",
            R"({"layers": [{"name": "Base", "states": [{"name": "A", "events": [{"time": 1.5, "handler": "Hit"}]}]}]})",
            R"(graphs/racer.json: /layers/0/states/0/events/0/time: must be between 0 and 1)"},
        BadGraph{"a trigger with a default",
                 R"({"parameters": [{"name": "Go", "type": "trigger", "default": true}], "layers": []})",
                 R"(graphs/racer.json: /parameters/0/default: a trigger has no default)"},
        BadGraph{"a dotted state name", R"({"layers": [{"name": "Base", "states": [{"name": "A.B"}]}]})",
                 R"(graphs/racer.json: /layers/0/states/0/name: must not contain ".")"}),
    [](const ::testing::TestParamInfo<BadGraph>& info) {
        // Test names may hold only letters, digits and underscores, so "a dotted state name"
        // becomes "a_dotted_state_name". Names must also be unique, so two labels may not differ
        // in punctuation alone.
        std::string name;
        for (const char* c = info.param.label; *c; ++c) {
            // The cast matters because isalnum is undefined for negative values, which a plain
            // char can have.
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        }
        return name;
    });

TEST(AnimatorGraphLoader, LoadsFilesAndNamesAnUnreadableOne) {
    TestSupport::LogCapture log;
    // With no second argument, the path itself is the name that appears in the error.
    const auto missing = Engine::AnimatorGraphLoader(Registry()).LoadFile("no/such/graph.json");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error, "no/such/graph.json: cannot be read");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"no/such/graph.json: cannot be read"});

    // The process id keeps test runs going on at the same time from writing and removing each
    // other's file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("lumberlane_animator_graph_test-" + std::to_string(::getpid()) + ".json");
    {
        // The stream lives in a block of its own, so that it is flushed and closed before LoadFile
        // opens the path.
        std::ofstream file(path);
        file << R"({"layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})";
    }
    // The second argument takes the place of the path as the graph's name, so the temporary
    // location does not show up in it.
    const auto loaded = Engine::AnimatorGraphLoader(Registry()).LoadFile(path, "graphs/idle.json");
    // Removed before the assertion, because a failing ASSERT_TRUE leaves the test at once and the
    // file would stay behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.graph->Name(), "graphs/idle.json");
    EXPECT_EQ(loaded.graph->States()[0].fullPath, "Base.Idle");
}

TEST(AnimatorBehaviourRegistry, GraphsKeepTheFactoriesTheyWereLoadedWith) {
    // A local registry, since Registry() hands out one static object and unregistering a type
    // there would carry over into other tests.
    Engine::AnimatorBehaviourRegistry registry;
    // Graph files refer to a behaviour by the name registered here, which need not match the C++
    // type.
    registry.Register<Plain>("Temporary");
    const auto result = Engine::AnimatorGraphLoader(registry).Parse(
        R"({"layers": [{"name": "Base", "states": [{"name": "A", "behaviours": [{"type": "Temporary"}]}]}]})",
        "graphs/t.json");
    ASSERT_TRUE(result) << result.error;
    // The order is the point of the test: load, unregister, and only then make an animator. The
    // lookup that follows confirms that the registry has really forgotten the type.
    registry.Unregister("Temporary");
    EXPECT_EQ(registry.Find("Temporary"), nullptr);

    Engine::Scene scene;
    auto* animator = scene.CreateNode("n")->AddComponent<Engine::Animator>(result.graph);
    // The registry can no longer supply a Plain, so the one found here was made by the factory the
    // graph kept from loading.
    EXPECT_EQ(animator->GetBehaviours<Plain>().size(), 1u);
}

} // namespace
