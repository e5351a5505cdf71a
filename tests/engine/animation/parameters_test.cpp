/*
 * Exercises the values that steer an animator: typed parameters, triggers and the conditions that
 * compare them. Setters take effect at once for later reads, but a state changes only when a frame
 * evaluates the transitions. Taking a transition consumes the trigger it tested, so the order of
 * setting, resetting and running frames decides the result. A parameterized test at the end builds
 * a small graph around one condition text at a time and looks at which state a single frame leads
 * to.
 */
#include "animator_test_support.h"

#include "log_capture.h"

namespace {

using namespace AnimationTest;
using Engine::AnimatorParameterType;
using Engine::HashName;

// Two states with one way in each direction, Go from Idle to Run and Stop back again. The
// transitions give no duration and so switch without a blend, which lets the tests read the new
// state right after one frame. The defaults of Ready, Speed and Lane differ from false and 0, so a
// default that was ignored would show.
constexpr const char* kTriggerGraph = R"({
  "parameters": [
    {"name": "Go", "type": "trigger"},
    {"name": "Stop", "type": "trigger"},
    {"name": "Ready", "type": "bool", "default": true},
    {"name": "Speed", "type": "float", "default": 0.5},
    {"name": "Lane", "type": "int", "default": 2}
  ],
  "layers": [{"name": "Base", "states": [
    {"name": "Idle", "transitions": [{"to": "Run", "conditions": [{"parameter": "Go", "mode": "If"}]}]},
    {"name": "Run", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Stop", "mode": "If"}]}]}
  ]}]
})";

using AnimatorParameters = AnimatorTest;

// Writes by hash are read back by name and the other way round where possible, which shows that
// both forms reach the same stored value.
TEST_F(AnimatorParameters, EnumerateInFileOrderAndReadTheSameByNameOrHash) {
    Engine::Animator* animator = MakeAnimator(kTriggerGraph);
    const auto parameters = animator->Parameters();
    ASSERT_EQ(parameters.size(), 5u);
    EXPECT_EQ(parameters[0].name, "Go");
    EXPECT_EQ(parameters[0].type, AnimatorParameterType::Trigger);
    EXPECT_EQ(parameters[3].nameHash, HashName("Speed"));
    EXPECT_EQ(parameters[4].type, AnimatorParameterType::Int);

    EXPECT_TRUE(animator->GetBool("Ready")) << "defaults from the graph";
    EXPECT_FLOAT_EQ(animator->GetFloat(HashName("Speed")), 0.5f);
    EXPECT_EQ(animator->GetInteger("Lane"), 2);

    animator->SetBool(HashName("Ready"), false);
    animator->SetFloat("Speed", 3.25f);
    animator->SetInteger(HashName("Lane"), -7);
    EXPECT_FALSE(animator->GetBool(HashName("Ready")));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 3.25f);
    EXPECT_EQ(animator->GetInteger(HashName("Lane")), -7);

    animator->SetTrigger("Stop");
    EXPECT_TRUE(animator->GetBool(HashName("Stop"))) << "a bool read tells whether a trigger is set";
    animator->ResetTrigger(HashName("Stop"));
    EXPECT_FALSE(animator->GetBool("Stop"));
}

TEST_F(AnimatorParameters, UnknownNamesAndWrongTypesWarnAndChangeNothing) {
    Engine::Animator* animator = MakeAnimator(kTriggerGraph);
    // Created after the animator, so the list holds just the warnings of the calls below, in call
    // order.
    TestSupport::LogCapture log;
    animator->SetTrigger("Jump");
    // A hash can't be turned back into a name, so this warning has to print the number.
    animator->SetFloat(HashName("Missing"), 1.0f);
    animator->SetBool("Go", true);
    animator->SetTrigger("Ready");
    // Reading a parameter as the wrong type warns too and gives 0.
    EXPECT_EQ(animator->GetInteger("Speed"), 0);
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{
                                  R"(Animator on 'Racer': parameter "Jump" does not exist)",
                                  "Animator on 'Racer': parameter with hash " +
                                      std::to_string(HashName("Missing")) + " does not exist",
                                  R"(Animator on 'Racer': parameter "Go" is a trigger, not a bool)",
                                  R"(Animator on 'Racer': parameter "Ready" is a bool, not a trigger)",
                                  R"(Animator on 'Racer': parameter "Speed" is a float, not an int)",
                              }));
    // Go can be read as a bool, yet writing it through SetBool is refused, so the trigger is still
    // unset.
    EXPECT_FALSE(animator->GetBool("Go"));
    EXPECT_TRUE(animator->GetBool("Ready"));
}

TEST_F(AnimatorParameters, ATakenTransitionConsumesItsTriggerAndOtherTriggersStaySetUntilReset) {
    Engine::Animator* animator = MakeAnimator(kTriggerGraph);
    Frame();
    animator->SetTrigger("Stop"); // Idle has no way out on Stop
    // Several evaluations pass to show that a trigger doesn't expire after a frame in which no
    // transition used it.
    Frames(3);
    EXPECT_EQ(Current(*animator), "Base.Idle");
    EXPECT_TRUE(animator->GetBool("Stop")) << "an untaken trigger waits";

    animator->SetTrigger("Go");
    EXPECT_EQ(Current(*animator), "Base.Idle") << "the transition waits for the evaluation";
    Frame();
    EXPECT_EQ(Current(*animator), "Base.Run");
    EXPECT_FALSE(animator->GetBool("Go")) << "consumed by the transition it took";
    // Taking a transition clears the trigger named in its own conditions and leaves the others
    // alone.
    EXPECT_TRUE(animator->GetBool("Stop"));

    // Stop was set while Idle was playing. Now that Run is current, its transition finds the
    // trigger still waiting.
    Frame();
    EXPECT_EQ(Current(*animator), "Base.Idle") << "the waiting trigger fires once a state can take it";
    EXPECT_FALSE(animator->GetBool("Stop"));

    animator->SetTrigger("Go");
    animator->ResetTrigger("Go");
    // Without the reset this frame would have led to Run.
    Frame();
    EXPECT_EQ(Current(*animator), "Base.Idle") << "a reset trigger never fires";
}

// Both triggers are set before the first frame. Go leads from Idle to Run, where Stop would at
// once lead back; if the layer took both in one evaluation, it would end in Idle with both
// triggers used up. The limit keeps Run visible for one frame and leaves Stop for the next.
TEST_F(AnimatorParameters, OneTransitionPerLayerAndEvaluation) {
    Engine::Animator* animator = MakeAnimator(kTriggerGraph);
    animator->SetTrigger("Go");
    animator->SetTrigger("Stop");
    Frame();
    EXPECT_EQ(Current(*animator), "Base.Run");
    EXPECT_TRUE(animator->GetBool("Stop"));
    Frame();
    EXPECT_EQ(Current(*animator), "Base.Idle");
}

// One row of the table: the condition text, the values the three parameters get, and whether the
// transition is expected. The text is pasted into a JSON array, so it may also hold several
// conditions separated by commas.
struct ConditionCase {
    const char* condition; // JSON of one condition on Speed (float), Lane (int) or Ready (bool)
    float speed;
    int lane;
    bool ready;
    bool taken;
};

// Prints the inputs, so a failing row can be recognised without counting through the table.
std::ostream& operator<<(std::ostream& out, const ConditionCase& c) {
    return out << c.condition << " speed=" << c.speed << " lane=" << c.lane << " ready=" << c.ready;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second GoogleTest
// base class next to the one AnimatorTest already has.
class AnimatorConditions : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditions, HoldExactlyWhenTheirComparisonDoes) {
    const ConditionCase& c = GetParam();
    // The condition is the only thing on the one transition, and Run has no way out, so the state
    // after one frame gives the answer directly.
    const std::string graph = std::string(R"({
      "parameters": [{"name": "Speed", "type": "float"}, {"name": "Lane", "type": "int"}, {"name": "Ready", "type": "bool"}],
      "layers": [{"name": "Base", "states": [
        {"name": "Idle", "transitions": [{"to": "Run", "conditions": [)") +
                              c.condition + R"(]}]}, {"name": "Run"}]}]})";
    Engine::Animator* animator = MakeAnimator(graph);
    animator->SetFloat("Speed", c.speed);
    animator->SetInteger("Lane", c.lane);
    animator->SetBool("Ready", c.ready);
    // The parameters are set before the first evaluation, which can already take a transition out
    // of the default state.
    Frame();
    EXPECT_EQ(Current(*animator), c.taken ? "Base.Run" : "Base.Idle");
}

// The rows sit at or next to the limit. Greater and Less are strict: with a threshold of 0.5, a
// Speed of 0.5 satisfies neither. An int may be compared with a fraction, so Lane 2 is greater
// than 1.5. The last row has two conditions, of which Ready holds and Lane, at 0, doesn't equal 1;
// the transition stays untaken because both must hold.
INSTANTIATE_TEST_SUITE_P(
    Modes, AnimatorConditions,
    ::testing::Values(
        ConditionCase{R"({"parameter": "Speed", "mode": "Greater", "threshold": 0.5})", 0.6f, 0, false, true},
        ConditionCase{R"({"parameter": "Speed", "mode": "Greater", "threshold": 0.5})", 0.5f, 0, false,
                      false},
        ConditionCase{R"({"parameter": "Speed", "mode": "Less", "threshold": 0.5})", 0.4f, 0, false, true},
        ConditionCase{R"({"parameter": "Speed", "mode": "Less", "threshold": 0.5})", 0.5f, 0, false, false},
        ConditionCase{R"({"parameter": "Lane", "mode": "Greater", "threshold": 1.5})", 0, 2, false, true},
        ConditionCase{R"({"parameter": "Lane", "mode": "Less", "threshold": 1})", 0, 1, false, false},
        ConditionCase{R"({"parameter": "Lane", "mode": "Equals", "threshold": 3})", 0, 3, false, true},
        ConditionCase{R"({"parameter": "Lane", "mode": "Equals", "threshold": 3})", 0, 2, false, false},
        ConditionCase{R"({"parameter": "Lane", "mode": "NotEqual", "threshold": 3})", 0, 2, false, true},
        ConditionCase{R"({"parameter": "Lane", "mode": "NotEqual", "threshold": 3})", 0, 3, false, false},
        ConditionCase{R"({"parameter": "Ready", "mode": "If"})", 0, 0, true, true},
        ConditionCase{R"({"parameter": "Ready", "mode": "IfNot"})", 0, 0, true, false},
        ConditionCase{R"({"parameter": "Ready", "mode": "IfNot"})", 0, 0, false, true},
        ConditionCase{
            R"({"parameter": "Ready", "mode": "If"}, {"parameter": "Lane", "mode": "Equals", "threshold": 1})",
            0, 0, true, false}));

} // namespace
