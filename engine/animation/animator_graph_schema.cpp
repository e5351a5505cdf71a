/*
 * Builds the JSON Schema that describes a graph asset's document. Small helpers return schema
 * fragments for numbers, names, objects and conditional rules, and DocumentSchema assembles them
 * from the inside out, since each definition embeds the ones made before it: condition,
 * transition, state, layer, then the root. Objects list their known keys and refuse others, while
 * rules that depend on another key's value are added as if/then pairs.
 */
#include "engine/animation/animator_condition.h"
#include "engine/animation/animator_graph_asset.h"
#include "engine/animation/animator_parameter.h"
#include "engine/animation/animator_state.h"
#include "engine/animation/state_machine_behaviour.h"
#include "engine/content/json_schema_builder.h"
#include "engine/content/schema_key.h"

#include <limits>
#include <optional>

namespace Engine {

using nlohmann::json;

namespace {

// The rules of AnimatorGraphLoader, as a schema: required and non-empty names, the bounds it checks, the
// keys it knows. What needs the whole graph (unique names, states and parameters that exist, a mode that
// fits its parameter's type) stays with the loader.

json Number(std::optional<double> min = {}, std::optional<double> max = {}) {
    // Both bounds are inclusive, and a bound not given leaves its keyword out, so Number() accepts
    // any number.
    json number = {{"type", "number"}};
    if (min) {
        number["minimum"] = *min;
    }
    if (max) {
        number["maximum"] = *max;
    }
    return number;
}

json Integer() {
    // JSON Schema integers have no size of their own; without these bounds 3000000000 would pass
    // although it does not fit an int32_t.
    return {{"type", "integer"},
            {"minimum", std::numeric_limits<int32_t>::min()},
            {"maximum", std::numeric_limits<int32_t>::max()}};
}

json Text() {
    return {{"type", "string"}, {"minLength", 1}};
}

json GraphName() {
    // The pattern refuses a dot anywhere, because a full path joins layer and state with one:
    // "Run" passes, "Base.Run" does not.
    return {{"type", "string"}, {"minLength", 1}, {"pattern", "^[^.]*$"}};
}

json ObjectOf(json properties, json required) {
    // additionalProperties looks only at the properties listed beside it, not at those inside
    // allOf or anyOf. A key that a later rule constrains must therefore be listed here as well, or
    // it would be refused.
    return {{"type", "object"},
            {"properties", std::move(properties)},
            {"required", std::move(required)},
            {"additionalProperties", false}};
}

json ArrayOf(json items) {
    return {{"type", "array"}, {"items", std::move(items)}};
}

json IfThen(json condition, json then) {
    return {{"if", std::move(condition)}, {"then", std::move(then)}};
}

json ModeIs(std::initializer_list<AnimatorConditionMode> modes) {
    json names = json::array();
    for (AnimatorConditionMode mode : modes) {
        names.push_back(std::string(AnimatorConditionModeName(mode)));
    }
    // Mode is required here because properties ignores a missing key: without it, a condition that
    // has no mode would match every ModeIs test and trigger all their rules.
    return {{"properties", {{"mode", {{"enum", std::move(names)}}}}}, {"required", json::array({"mode"})}};
}

json Parameter() {
    json types = json::array();
    for (auto type : {AnimatorParameterType::Trigger, AnimatorParameterType::Bool,
                      AnimatorParameterType::Float, AnimatorParameterType::Int}) {
        types.push_back(std::string(AnimatorParameterTypeName(type)));
    }
    // The default is listed with an empty schema, which accepts any value, so that the key is
    // known; the rules below narrow it by type.
    json parameter =
        ObjectOf({{"name", GraphName()}, {"type", {{"enum", std::move(types)}}}, {"default", json::object()}},
                 json::array({"name", "type"}));
    const auto typeIs = [](AnimatorParameterType type) {
        return json{{"properties", {{"type", {{"const", std::string(AnimatorParameterTypeName(type))}}}}},
                    {"required", json::array({"type"})}};
    };
    // An if that does not match adds nothing, so only the rule for the parameter's own type
    // applies. A false schema refuses every value, so a trigger may not give a default at all,
    // while the other types may leave theirs out. For an int, a default of 3 passes and 1.5 fails.
    parameter["allOf"] = json::array(
        {IfThen(typeIs(AnimatorParameterType::Trigger), {{"properties", {{"default", false}}}}),
         IfThen(typeIs(AnimatorParameterType::Bool), {{"properties", {{"default", {{"type", "boolean"}}}}}}),
         IfThen(typeIs(AnimatorParameterType::Float), {{"properties", {{"default", {{"type", "number"}}}}}}),
         IfThen(typeIs(AnimatorParameterType::Int), {{"properties", {{"default", Integer()}}}})});
    return parameter;
}

json Condition() {
    using Mode = AnimatorConditionMode;
    json modes = json::array();
    for (auto mode : {Mode::If, Mode::IfNot, Mode::Greater, Mode::Less, Mode::Equals, Mode::NotEqual}) {
        modes.push_back(std::string(AnimatorConditionModeName(mode)));
    }
    json condition =
        ObjectOf({{"parameter", Text()}, {"mode", {{"enum", std::move(modes)}}}, {"threshold", Number()}},
                 json::array({"parameter", "mode"}));
    // Equals and NotEqual match two of these rules, one demanding a threshold and one demanding
    // that it be an integer. A threshold of 2.5 thus passes with Greater and fails with Equals,
    // and with If even a threshold of 0 is refused.
    condition["allOf"] = json::array(
        {IfThen(ModeIs({Mode::If, Mode::IfNot}), {{"properties", {{"threshold", false}}}}),
         IfThen(ModeIs({Mode::Greater, Mode::Less, Mode::Equals, Mode::NotEqual}),
                {{"required", json::array({"threshold"})}}),
         IfThen(ModeIs({Mode::Equals, Mode::NotEqual}), {{"properties", {{"threshold", Integer()}}}})});
    return condition;
}

// An empty conditions list does not stand in for an exit time: {"to": "Run", "conditions": []}
// fails, and passes once exitTime is added. The list is also required in that alternative, because
// minItems alone would hold when the key is absent.
json Transition(bool anyState, const json& condition) {
    // The exit time has no upper bound because normalised time counts passes and goes past 1; the
    // duration has none because it may be in seconds. The offset is a place within one pass, so it
    // stops at 1.
    json properties = {{"to", Text()},
                       {"conditions", ArrayOf(condition)},
                       {"exitTime", Number(0.0)},
                       {"duration", Number(0.0)},
                       {"fixedDuration", {{"type", "boolean"}}},
                       {"offset", Number(0.0, 1.0)}};
    if (anyState) {
        // Added only for any-state transitions, so the key is refused as unknown on a state's own
        // transitions.
        properties["canTransitionToSelf"] = {{"type", "boolean"}};
    }
    json transition = ObjectOf(std::move(properties), json::array({"to"}));
    // A condition or an exit time.
    transition["anyOf"] = json::array(
        {{{"required", json::array({"exitTime"})}},
         {{"required", json::array({"conditions"})}, {"properties", {{"conditions", {{"minItems", 1}}}}}}});
    return transition;
}

} // namespace

void AnimatorGraphAsset::DocumentSchema(const TypeRegistry& registry, json& schema) {
    JsonSchemaBuilder builder(registry, SchemaReferences::None);
    // The registered name becomes the only value the root's "type" accepts; the literal is used
    // when the type is not registered.
    const TypeInfo* self = registry.FindByType<AnimatorGraphAsset>();
    const std::string typeName = self ? self->name : std::string("AnimatorGraph");
    // Both kinds of transition embed this same definition, so a change to the condition rules
    // reaches both.
    const json condition = builder.Define("condition", Condition());
    const json transition = builder.Define("transition", Transition(false, condition));
    const json anyStateTransition = builder.Define("anyStateTransition", Transition(true, condition));
    json behaviour = builder.PolymorphicOf<StateMachineBehaviour>();
    // JSON Schema keywords such as properties and required pass anything that is not an object, so
    // the type is stated outright.
    behaviour["type"] = "object";
    const json event = builder.Define("event", ObjectOf({{"time", Number(0.0, 1.0)},
                                                         {"handler", Text()},
                                                         {"string", {{"type", "string"}}},
                                                         {"int", Integer()},
                                                         {"float", Number()}},
                                                        json::array({"time", "handler"})));
    // Number can only write an inclusive minimum, so the open lower bound is set by hand: a length
    // of 0 is refused, 0.01 and 600 are accepted.
    json length = Number();
    length["exclusiveMinimum"] = 0;
    length["maximum"] = AnimatorState::MaxLength;
    const json state = builder.Define("state", ObjectOf({{"name", GraphName()},
                                                         {"length", std::move(length)},
                                                         {"loop", {{"type", "boolean"}}},
                                                         {"speed", Number(0.0)},
                                                         {"speedParameter", Text()},
                                                         {"events", ArrayOf(event)},
                                                         {"behaviours", ArrayOf(behaviour)},
                                                         {"transitions", ArrayOf(transition)}},
                                                        json::array({"name"})));
    json states = ArrayOf(state);
    // The default state falls back to the first one, so a layer needs at least one state.
    states["minItems"] = 1;
    const json layer =
        builder.Define("layer", ObjectOf({{"name", GraphName()},
                                          {"weight", Number(0.0, 1.0)},
                                          {"defaultState", Text()},
                                          {"states", std::move(states)},
                                          {"anyStateTransitions", ArrayOf(anyStateTransition)}},
                                         json::array({"name", "states"})));
    const json parameter = builder.Define("parameter", Parameter());
    json layers = ArrayOf(layer);
    layers["minItems"] = 1;
    // The schema key is listed because ObjectOf refuses unlisted keys; it stays optional, as do
    // the parameters.
    json root = ObjectOf({{std::string(kSchemaKey), {{"type", "string"}}},
                          {"type", {{"const", typeName}}},
                          {"parameters", ArrayOf(parameter)},
                          {"layers", std::move(layers)}},
                         json::array({"type", "layers"}));
    // Replaces whatever the caller's schema held before.
    schema = builder.Finish(std::move(root), typeName + " asset");
}

} // namespace Engine
