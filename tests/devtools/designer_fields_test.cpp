/*
 * Tests how the developer tools read and write a component's fields through the component's own
 * Reflect method. The fixture puts a Walker on a scene node, and ReflectOf wraps a component as
 * the callback that ReadFields and WriteField take. Rows reads the fields afresh on each call, so
 * a test can compare the state before and after an edit. The last test sends an edit to a physics
 * collider and uses raycasts to see whether it took effect.
 */
#include "apps/lumberlane/devtools/designer_fields.h"

#include "engine/content/field_visitor.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/node.h"
#include "test_scene.h"

#include <gtest/gtest.h>

#include <map>

namespace DevToolsTest {

// Brisk has the value 3 but stands at position 1 in the name list, so an edit that stored the
// position instead of the value would fail the check on pace below.
enum class Pace { Calm = 0, Brisk = 3 };
ENGINE_ENUM_NAMES(Pace, Calm, Brisk)

struct Stride {
    float length = 1;
    void Reflect(Engine::FieldVisitor& v) { v.Field("length", length).Min(0.1f); }
};

class Walker : public Engine::Component {
public:
    bool on = false;
    int steps = 2;
    float speed = 1.5f;
    Pace pace = Pace::Calm;
    // Two elements with different lengths, 1 and 2: strides/0 and strides/1 exist and can be told
    // apart, while strides/2 is a path that must be refused.
    std::vector<Stride> strides{Stride{}, Stride{2}};
    Engine::Vec3 offset{1, 2, 3};
    Engine::ColorRGBA tint{1, 0, 0, 1};
    // Reflect gives this field no range, so the refusal of 300 below has to come from the type's
    // own limit of 255.
    uint8_t lives = 3;
    std::string label = "left";
    Engine::Ref<Engine::Node> target;

    // The order of these calls is the order in which ReadFields is expected to return the rows,
    // and the names are the first parts of the paths.
    void Reflect(Engine::FieldVisitor& v) override {
        v.Field("on", on);
        v.Field("steps", steps).Range(0, 10);
        v.Field("speed", speed);
        v.Field("pace", pace);
        v.Field("strides", strides);
        v.Field("offset", offset);
        v.Field("tint", tint);
        v.Field("lives", lives);
        v.Field("label", label);
        v.Field("target", target);
    }
};

} // namespace DevToolsTest

namespace {

using DevTools::InspectedField;
using DevToolsTest::Walker;
using Kind = InspectedField::Kind;

// The callback holds a reference, so the component must outlive it. The tests build a new one for
// each read or write.
DevTools::ReflectFunction ReflectOf(Engine::Component& component) {
    return [&component](Engine::FieldVisitor& visitor) { component.Reflect(visitor); };
}

class Inspector : public TestSupport::SceneTest {
protected:
    Inspector() {
        node = GetScene().CreateNode("Walker");
        walker = node->AddComponent<Walker>();
        walker->target = node;
    }
    // Keyed by path, the rows lose their reflected order, which is why the order check reads the
    // vector directly.
    std::map<std::string, InspectedField> Rows() {
        std::map<std::string, InspectedField> rows;
        for (const InspectedField& row : DevTools::ReadFields(ReflectOf(*walker))) {
            rows[row.path] = row;
        }
        return rows;
    }

    Engine::Node* node = nullptr;
    Walker* walker = nullptr;
};

TEST_F(Inspector, ReadsEveryFieldWithItsPathKindValueAndBounds) {
    const std::vector<InspectedField> rows = DevTools::ReadFields(ReflectOf(*walker));
    std::vector<std::string> paths;
    for (const InspectedField& row : rows) {
        paths.push_back(row.path);
    }
    // A list gives a row for itself, then for each element a record row named by its index,
    // followed by that element's fields.
    EXPECT_EQ(paths, (std::vector<std::string>{"on", "steps", "speed", "pace", "strides", "strides/0",
                                               "strides/0/length", "strides/1", "strides/1/length", "offset",
                                               "tint", "lives", "label", "target"}));
    // Not const, because operator[] inserts an empty row for a missing path. A misspelt path
    // therefore shows up as a wrong value, not as an error.
    auto by = Rows();
    EXPECT_EQ(by["steps"].integer, 2);
    EXPECT_TRUE(by["steps"].bounded);
    EXPECT_EQ(by["steps"].min, 0);
    EXPECT_EQ(by["steps"].max, 10);
    EXPECT_EQ(by["pace"].text, "Calm");
    EXPECT_EQ(by["pace"].enumNames, (std::vector<std::string>{"Calm", "Brisk"}));
    EXPECT_EQ(by["strides"].kind, Kind::List);
    EXPECT_EQ(by["strides/1"].kind, Kind::Record);
    EXPECT_EQ(by["strides/1/length"].depth, 2);
    EXPECT_FLOAT_EQ(static_cast<float>(by["strides/1/length"].number), 2.0f);
    // Compared with a tolerance because the bound starts as the float 0.1f, which is not exactly
    // the double 0.1.
    EXPECT_NEAR(by["strides/1/length"].min, 0.1, 1e-6);
    EXPECT_EQ(by["offset"].vector, Engine::Vec3(1, 2, 3));
    EXPECT_EQ(by["lives"].kind, Kind::Integer);
    EXPECT_EQ(by["target"].text, "Walker");
    EXPECT_FALSE(by["target"].Editable());
    EXPECT_FALSE(by["label"].Editable());
}

TEST_F(Inspector, WritesPlainValuesWithinTheirBoundsAndRefusesTheRest) {
    struct Case {
        const char* path;
        Kind kind;
        int64_t integer;
        double number;
        const char* text;
        bool accepted;
    };
    // The cases run in order on one walker and their effects add up: steps becomes 7, and the
    // refused 11 and -1 must leave it there. The checks after the loop look at the sum of the
    // accepted edits.
    const Case cases[] = {
        {"on", Kind::Bool, 0, 0, "", true},
        {"steps", Kind::Int, 7, 0, "", true},
        {"steps", Kind::Int, 11, 0, "", false},
        {"steps", Kind::Int, -1, 0, "", false},
        {"speed", Kind::Float, 0, 4.25, "", true},
        {"speed", Kind::Int, 4, 0, "", false},
        {"pace", Kind::Enum, 0, 0, "Brisk", true},
        {"pace", Kind::Enum, 0, 0, "Sprint", false},
        {"strides/1/length", Kind::Float, 0, 0.5, "", true},
        {"strides/1/length", Kind::Float, 0, 0.05, "", false},
        {"strides/2/length", Kind::Float, 0, 0.5, "", false},
        {"lives", Kind::Integer, 9, 0, "", true},
        {"lives", Kind::Integer, 300, 0, "", false},
        {"label", Kind::String, 0, 0, "right", false},
        {"nothing", Kind::Bool, 0, 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.integer) + " " + std::to_string(c.number));
        const auto before = Rows();
        InspectedField edit;
        edit.kind = c.kind;
        // Fixed for all cases, since the one accepted Bool edit starts from false. Fields that do
        // not belong to the edit's kind are filled too and must have no effect.
        edit.boolean = true;
        edit.integer = c.integer;
        edit.number = c.number;
        edit.text = c.text;
        EXPECT_EQ(DevTools::WriteField(ReflectOf(*walker), c.path, edit), c.accepted);
        auto after = Rows();
        for (const auto& [path, row] : before) {
            const InspectedField& now = after[path];
            const bool same = now.boolean == row.boolean && now.integer == row.integer &&
                              now.number == row.number && now.text == row.text;
            // A row may differ only if the edit was accepted and the row is the edited one. An
            // accepted case must therefore carry a value unlike the current one, or it fails here.
            EXPECT_EQ(same, !(c.accepted && path == c.path)) << path;
        }
    }
    EXPECT_TRUE(walker->on);
    EXPECT_EQ(walker->steps, 7);
    EXPECT_EQ(walker->speed, 4.25f);
    EXPECT_EQ(walker->pace, DevToolsTest::Pace::Brisk);
    EXPECT_EQ(walker->strides[1].length, 0.5f);
    EXPECT_EQ(walker->lives, 9);
    EXPECT_EQ(walker->label, "left");
}

// A collider reflects its size behind the setter that rebuilds its shape: the edit must happen inside
// that visit for the physics to see it.
TEST_F(Inspector, EditOfAColliderSizeReachesItsShape) {
    Engine::Node* wall = GetScene().CreateNode("Wall");
    wall->SetPosition({0, 0, 5});
    auto* box = wall->AddComponent<Engine::BoxCollider>(Engine::Vec3{1, 1, 1});
    Engine::RaycastHit hit;
    // The wall is 1 wide around x = 0, so it reaches from -0.5 to 0.5 and the ray at x = 2 passes
    // it.
    ASSERT_FALSE(Engine::Physics::Raycast(Engine::Vec3{2, 0, 0}, Engine::Vec3{0, 0, 1}, hit, 20.0f));

    InspectedField edit;
    edit.kind = Kind::Vec3;
    edit.vector = {6, 1, 1};
    ASSERT_TRUE(DevTools::WriteField(ReflectOf(*box), "size", edit));

    EXPECT_EQ(box->Size(), Engine::Vec3(6, 1, 1));
    ASSERT_TRUE(Engine::Physics::Raycast(Engine::Vec3{2, 0, 0}, Engine::Vec3{0, 0, 1}, hit, 20.0f));
    // At width 6 the wall reaches from -3 to 3 and the ray hits. Its depth is still 1 around z =
    // 5, so the near face is at 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

} // namespace
