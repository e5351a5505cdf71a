/*
 * Passes eases and curves through the JSON field reader and writer by way of a small reflected
 * record. It checks that an ease is spelled in content as its own name, that a bad name is
 * reported with file and field path, and that curve keys are sorted on the way in.
 */
#include "engine/content/json_field_reader.h"
#include "engine/content/json_field_writer.h"
#include "engine/content/type_registry.h"
#include "engine/tween/ease.h"
#include "engine/tween/ease_curve.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// How a designer record names an ease and draws a curve.
struct Motion {
    Engine::Ease ease = Engine::DefaultEase;
    Engine::EaseCurve curve;
    void Reflect(Engine::FieldVisitor& v) {
        v.Field("ease", ease);
        v.Field("curve", curve);
    }
};

// Fills error on failure only, and only if the caller passed a string for it.
bool Read(const json& fields, Motion& motion, std::string* error = nullptr) {
    const Engine::ReadContext context{"settings/motion.json", &Engine::TypeRegistry::Shared()};
    Engine::JsonFieldReader reader(context);
    const bool read = reader.Read(fields, "/fields", "Motion", motion);
    if (!read && error) {
        *error = reader.Error()->Text();
    }
    return read;
}

TEST(EaseContent, EveryEaseIsNamedInContentAsItsOwnName) {
    for (Engine::Ease ease : Engine::AllEases()) {
        Motion motion;
        // The record has no "curve" entry, so a successful read also shows that a field may be
        // left out.
        ASSERT_TRUE(Read({{"ease", std::string(Engine::EaseName(ease))}}, motion)) << Engine::EaseName(ease);
        EXPECT_EQ(motion.ease, ease);
    }
    Motion motion;
    std::string error;
    EXPECT_FALSE(Read({{"ease", "outQuad"}}, motion, &error));
    EXPECT_NE(error.find("settings/motion.json: /fields/ease: "), std::string::npos) << error;
}

TEST(EaseContent, CurvesReadTheirKeysInAnyOrderAndWriteThemSorted) {
    Motion motion;
    ASSERT_TRUE(Read(json::parse(R"({"curve": {"keys": [{"time": 1, "value": 1}, {"time": 0, "value": 0},
        {"time": 0.5, "value": 0.8}], "interpolation": "Linear"}})"),
                     motion));
    ASSERT_EQ(motion.curve.Keys().size(), 3u);
    EXPECT_EQ(motion.curve.Keys()[1].time, 0.5f);
    EXPECT_EQ(motion.curve.GetInterpolation(), Engine::EaseCurve::Interpolation::Linear);
    // Halfway between the keys at 0 and 0.5, hence half of 0.8. This holds only if the keys were
    // sorted.
    EXPECT_FLOAT_EQ(motion.curve.Evaluate(0.25f), 0.4f);

    const Engine::WriteContext context{&Engine::TypeRegistry::Shared()};
    const json written = Engine::JsonFieldWriter(context).Write(motion);
    // Numbers are compared as doubles, so 0.8 must be written as 0.8 and not as the float widened
    // to 0.800000011920929.
    EXPECT_EQ(written["curve"],
              json::parse(R"({"keys": [{"time": 0.0, "value": 0.0}, {"time": 0.5, "value": 0.8},
        {"time": 1.0, "value": 1.0}], "interpolation": "Linear"})"));
}

} // namespace
