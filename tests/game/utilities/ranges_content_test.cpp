/*
 * Checks that the range types can be read from JSON and written back without loss. One record
 * holds a range of each kind and names its fields in Reflect; the reader fills the record from
 * those names, and the writer turns it into JSON again for comparison with the input. A second
 * read with a wrong number type checks that the failure is reported at the exact field.
 */
#include "engine/content/json_field_reader.h"
#include "engine/content/json_field_writer.h"
#include "engine/content/type_registry.h"
#include "game/utilities/float_range.h"
#include "game/utilities/int_range.h"
#include "game/utilities/quaternion_range.h"
#include "game/utilities/vector2_range.h"
#include "game/utilities/vector3_range.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// A designer record holding every range.
struct Ranges {
    Others::FloatRange delay;
    Others::IntRange count;
    Others::Vector2Range offset;
    Others::Vector3Range spread;
    Others::QuaternionRange turn;
    // The names given here must match the JSON keys. One that differs would break the comparison
    // of written and original JSON.
    void Reflect(Engine::FieldVisitor& v) {
        v.Field("delay", delay);
        v.Field("count", count);
        v.Field("offset", offset);
        v.Field("spread", spread);
        v.Field("turn", turn);
    }
};

TEST(RangesContent, RangesReadMinAndMaxAndWriteThemBack) {
    // The fractional value 0.5 has an exact binary form, so it survives the way through float and
    // back. A value such as 0.1 would return slightly changed and fail the exact comparison
    // further down.
    const json fields = json::parse(R"({"delay": {"min": 0.5, "max": 2.0}, "count": {"min": -1, "max": 3},
        "offset": {"min": [1.0, 2.0], "max": [3.0, 4.0]}, "spread": {"min": [0.0, 0.0, -1.0], "max": [1.0, 2.0, 3.0]},
        "turn": {"min": [0.0, 0.0, 0.0], "max": [0.0, 90.0, 0.0]}})");
    Ranges ranges;
    const Engine::ReadContext readContext{"settings/ranges.json", &Engine::TypeRegistry::Shared()};
    Engine::JsonFieldReader reader(readContext);
    ASSERT_TRUE(reader.Read(fields, "/fields", "Ranges", ranges)) << reader.Error()->Text();
    EXPECT_EQ(ranges.delay.min, 0.5f);
    EXPECT_EQ(ranges.delay.max, 2.0f);
    EXPECT_EQ(ranges.count.min, -1);
    EXPECT_EQ(ranges.offset.max.y, 4.0f);
    EXPECT_EQ(ranges.spread.min.z, -1.0f);
    // The file gives the turn as three angles but the range holds a quaternion, so the check
    // measures the angle between two rotations instead of comparing components.
    EXPECT_LT(Engine::Quat::Angle(ranges.turn.max, Engine::Quat::Euler(0, 90, 0)), 1e-3f);

    const Engine::WriteContext writeContext{&Engine::TypeRegistry::Shared()};
    json written = Engine::JsonFieldWriter(writeContext).Write(ranges);
    written.erase("turn"); // rotations come back as Euler angles within rounding
    json expected = fields;
    expected.erase("turn");
    EXPECT_EQ(written, expected);

    Ranges bad;
    Engine::JsonFieldReader badReader(readContext);
    // A fraction is not accepted for an integer field. The pointer joins the start path passed to
    // Read with the names of the nested fields down to min.
    EXPECT_FALSE(badReader.Read(json::parse(R"({"count": {"min": 0.5}})"), "/fields", "Ranges", bad));
    EXPECT_EQ(badReader.Error()->pointer, "/fields/count/min");
}

} // namespace
