/*
 * Checks that physics components and settings written as JSON end up in the running simulation,
 * and that bad values are refused with a precise message. The base fixture registers the component
 * types and adds an in-memory prefab. Tests instantiate that prefab into the scene, step frames,
 * then compare positions, ray hits and a log of trigger events. A derived fixture applies named
 * layers first, because physics settings refer to layers by name and those names are looked up
 * while the settings load. Layer names outlive a single test, so the base destructor resets them.
 */
#include "bad_field_load.h"
#include "engine/content/asset_database.h"
#include "engine/content/field_copier.h"
#include "engine/content/layer_settings.h"
#include "engine/content/tree_copy.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "log_capture.h"
#include "physics_fixture.h"

#include <gtest/gtest.h>

namespace PhysicsTests {
namespace {

using Engine::RigidbodyConstraints;

// A trigger gate, a kinematic runner heading for it and a crate held at its height by its constraints.
constexpr const char* kCourse = R"({"nodes": [{"name": "Course", "children": [
    {"name": "Gate", "position": [0, 0, 5],
     "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "center": [0, 1, 0], "size": [4, 2, 1]}}]},
    {"name": "Runner", "position": [0, 1, 0],
     "components": [{"type": "SphereCollider", "fields": {"radius": 0.25}},
                    {"type": "Rigidbody", "fields": {"mass": 2, "isKinematic": true}}]},
    {"name": "Crate", "position": [10, 3, 0],
     "components": [{"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 1.5, "direction": 2}},
                    {"type": "Rigidbody", "fields": {"drag": 0.5, "angularDrag": 1,
                                                     "constraints": ["FreezePositionY", "FreezeRotation"]}}]}
]}]})";

class PhysicsContent : public PhysicsTest {
protected:
    // Types are registered before a test instantiates the prefab, since the JSON refers to
    // components by their registered names. LayerSettings is registered here as well, so that the
    // derived settings fixture can load it from its own constructor.
    PhysicsContent() {
        Engine::RegisterPhysicsTypes(_registry);
        _registry.Register<Engine::LayerSettings>("LayerSettings");
        _assets.AddSource("prefabs/course.json", kCourse);
    }
    // A derived fixture may have applied its own layer names, and these are not held in the
    // fixture's members. Without the reset, a later test would start with "Player" and "Enemy"
    // still defined.
    ~PhysicsContent() override { Engine::Layers::ResetToDefaults(); }

    // Declared before _assets because _assets is constructed from it. Members are destroyed in
    // reverse order, so the registry also outlives the database.
    Engine::TypeRegistry _registry;
    Engine::AssetDatabase _assets{"unused", _registry};
};

TEST_F(PhysicsContent, LoadedFieldsReachTheRunningBodiesAndSettersStillWork) {
    Engine::Node* course = _assets.Instantiate("prefabs/course.json", GetScene());
    ASSERT_NE(course, nullptr);
    Engine::Node* gate = course->Find("Gate");
    auto* runner = course->Find("Runner")->GetComponent<Engine::Rigidbody>();
    auto* crate = course->Find("Crate")->GetComponent<Engine::Rigidbody>();
    Record(gate);

    // The bounds are in world space: the node at (0, 0, 5) plus the collider's centre offset (0,
    // 1, 0) gives (0, 1, 5). A load that dropped the offset would leave the y at 0.
    const Engine::Bounds gateBounds = gate->GetComponent<Engine::BoxCollider>()->Bounds();
    ExpectNear(gateBounds.center, {0, 1, 5});
    ExpectNear(gateBounds.Size(), {4, 2, 1});
    EXPECT_EQ(crate->GetNode().GetComponent<Engine::CapsuleCollider>()->WorldGeometry().axis, 2);
    // The JSON array of constraint names is folded into one flag value, so the two entries must
    // come out as the two flags combined.
    EXPECT_EQ(crate->Constraints(),
              RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    EXPECT_FLOAT_EQ(runner->Mass(), 2.0f);
    EXPECT_FLOAT_EQ(crate->Drag(), 0.5f);

    // The runner advances 0.25 per frame from z = 0.25 to z = 5. The gate spans z 4.5 to 5.5, so
    // the 0.25 sphere first reaches it near z = 4.25 and finishes at its centre. The log therefore
    // holds one enter and no exit.
    for (int i = 1; i <= 20; ++i) { // into the gate, not out of it
        runner->MovePosition({0, 1, 0.25f * static_cast<float>(i)});
        Frame();
    }
    EXPECT_EQ(log, std::vector<std::string>{"Gate:enter:Runner"}) << "the loaded box is a trigger";
    EXPECT_NEAR(runner->Position().y, 1.0f, 1e-4f) << "a kinematic body does not fall";
    EXPECT_NEAR(crate->Position().y, 3.0f, 1e-4f) << "frozen along y under gravity";

    // The flag came from the JSON as true. Changing it on a body already in the world must hand
    // the runner over to gravity, which has ten frames to pull it down by more than 0.1.
    runner->SetIsKinematic(false);
    Frames(10);
    EXPECT_LT(runner->Position().y, 0.9f) << "made dynamic through the setter, it falls";
}

TEST_F(PhysicsContent, CopiesKeepTheSettingsAndAWriteOnALiveColliderTakesEffect) {
    Engine::Node* course = _assets.Instantiate("prefabs/course.json", GetScene());
    ASSERT_NE(course, nullptr);
    // The copy is made from the live crate, not from the prefab, so the values have to be read
    // back out of the components. Course has no position of its own, which makes the crate's
    // height of 3 its world height too, and the frozen y must hold the copy there.
    Engine::TreeCopier copier(_registry);
    Engine::Node* copy = copier.Copy(*course->Find("Crate"), GetScene(), nullptr);
    ASSERT_NE(copy, nullptr);
    auto* capsule = copy->GetComponent<Engine::CapsuleCollider>();
    auto* body = copy->GetComponent<Engine::Rigidbody>();
    EXPECT_FLOAT_EQ(capsule->Radius(), 0.3f);
    EXPECT_FLOAT_EQ(capsule->Height(), 1.5f);
    EXPECT_EQ(capsule->Direction(), 2);
    EXPECT_FLOAT_EQ(body->Drag(), 0.5f);
    EXPECT_FLOAT_EQ(body->AngularDrag(), 1.0f);
    EXPECT_EQ(body->Constraints(),
              RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    Frames(10);
    EXPECT_NEAR(copy->Position().y, 3.0f, 1e-4f);

    // Copying fields onto a collider that is already in the world goes through to Bullet (the size is the
    // gate's already: only the trigger flag and the centre change).
    Engine::BoxCollider* wall = MakeBox("Wall", {0, 0, 3}, {4, 2, 1});
    // The ray runs along y = 0, so it passes under the runner, whose sphere spans y 0.75 to 1.25.
    // The gate behind the wall is a trigger and is ignored here. That leaves the wall as the only
    // thing that can make this true.
    const auto hitsWall = [] {
        return Engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f,
                                        {.triggers = Engine::QueryTriggerInteraction::Ignore});
    };
    ASSERT_TRUE(hitsWall());
    Engine::FieldCopier fields(_registry);
    // Only the collider's fields are copied; the node's placement is not among them. The wall
    // stays at z = 3 while its box takes on the gate's trigger flag and centre offset.
    ASSERT_TRUE(fields.Copy(*course->Find("Gate")->GetComponent<Engine::BoxCollider>(), *wall));
    EXPECT_TRUE(wall->IsTrigger());
    EXPECT_FALSE(hitsWall()) << "the wall became a trigger";
    Engine::RaycastHit hit;
    // With the centre moved up by one, the wall spans y 0 to 2 instead of -1 to 1, so a ray at y =
    // 1.5 hits it now and would have passed over it before. The front face is at 3 - 0.5 = 2.5,
    // nearer than the gate's at 4.5.
    ASSERT_TRUE(Engine::Physics::Raycast({1.5f, 1.5f, 0}, {0, 0, 1}, hit, 10.0f,
                                         {.triggers = Engine::QueryTriggerInteraction::Collide}));
    EXPECT_EQ(hit.collider, wall) << "now centred a unit up";
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);

    // The same for a body: a falling one given a kinematic body's fields stops where it is.
    Engine::Rigidbody* falling = MakeBody("Falling", {20, 0, 0}, 0.25f, false);
    Frames(5);
    // Confirms the body really is falling, so that the zero velocity checked below is a result of
    // the copy and not of a body that had yet to move.
    ASSERT_LT(falling->Velocity().y, -0.5f);
    ASSERT_TRUE(fields.Copy(*course->Find("Runner")->GetComponent<Engine::Rigidbody>(), *falling));
    // Read after the copy and before the next frames: the body has to stay at the height it had
    // when it became kinematic, not return to where it started.
    const float height = falling->Position().y;
    Frames(5);
    EXPECT_TRUE(falling->IsKinematic());
    EXPECT_FLOAT_EQ(falling->Mass(), 2.0f);
    ExpectNear(falling->Velocity(), {0, 0, 0});
    EXPECT_NEAR(falling->Position().y, height, 1e-4f);
}

using TestSupport::BadField;

// Joins the content fixture with a table of bad fields, so each row runs as its own test with a
// new registry, database and scene.
class PhysicsBadFields : public PhysicsContent, public ::testing::WithParamInterface<BadField> {};

TEST_P(PhysicsBadFields, FailTheLoadWithOneLine) {
    const BadField& bad = GetParam();
    const TestSupport::BadFieldLoad load = TestSupport::LoadBadField(_assets, bad);
    EXPECT_FALSE(load.loaded);
    // Comparing the whole list requires exactly one error. A second, follow-up message about the
    // same field would fail the test as surely as a missing one.
    EXPECT_EQ(load.errors, std::vector<std::string>{TestSupport::BadFieldMessage(bad)});
}

// Each row gives a test name, a component type, its fields as JSON and the expected complaint. The
// minimum for a radius is 0 itself, while a mass of 0 is already too small. A bad array element is
// reported with its index, as in constraints/0. The row's name becomes the test name, so it must
// be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsBadFields,
    ::testing::Values(
        BadField{"NegativeRadius", "SphereCollider", R"({"radius": -1})",
                 "radius: -1 is below the minimum 0"},
        BadField{"NegativeBoxEdge", "BoxCollider", R"({"size": [1, -2, 1]})",
                 "size: edge lengths must be 0 or more"},
        BadField{"CapsuleAxis", "CapsuleCollider", R"({"direction": 3})",
                 "direction: 3 is above the maximum 2"},
        BadField{"ZeroMass", "Rigidbody", R"({"mass": 0})", "mass: 0 is below the minimum 1e-07"},
        BadField{"UnknownConstraint", "Rigidbody", R"({"constraints": ["FreezeY"]})",
                 "constraints/0: expected one of \"None\", \"FreezePositionX\", \"FreezePositionY\", "
                 "\"FreezePositionZ\", \"FreezeRotationX\", \"FreezeRotationY\", \"FreezeRotationZ\", "
                 "\"FreezePosition\", \"FreezeRotation\", \"FreezeAll\", got \"FreezeY\""}),
    [](const auto& info) { return std::string(info.param.name); });

class PhysicsSettingsContent : public PhysicsContent {
protected:
    // A name's index in the array is its layer number, which makes Player layer 5 and Enemy layer
    // 6. Apply has to run before a test loads physics settings, because an unknown layer name
    // makes that load fail.
    PhysicsSettingsContent() {
        _assets.AddSource(
            "settings/layers.json",
            R"({"type": "LayerSettings", "fields": {"names": ["Default", "", "", "", "", "Player",
                                                                            "Enemy"]}})");
        _assets.Load<Engine::LayerSettings>("settings/layers.json")->Apply();
    }
};

TEST_F(PhysicsSettingsContent, IgnoredPairsStopContactsAndQueriesBetweenThoseLayersOnly) {
    _assets.AddSource("settings/physics.json", R"({"type": "PhysicsSettings", "fields": {
        "gravity": [0, -5, 0], "queriesHitTriggers": false, "ignoredLayerPairs": [["Player", "Enemy"]]}})");
    auto* settings = _assets.Load<Engine::PhysicsSettings>("settings/physics.json");
    ASSERT_NE(settings, nullptr);
    World().IgnoreLayerCollision(0, 0); // a leftover the settings replace
    settings->ApplyTo(World());
    ExpectNear(World().Gravity(), {0, -5, 0});
    EXPECT_FALSE(World().QueriesHitTriggers());
    EXPECT_TRUE(World().GetIgnoreLayerCollision(5, 6));
    EXPECT_FALSE(World().GetIgnoreLayerCollision(0, 0));

    // The enemy zone covers x -1 to 1 and the default zone x 9 to 11. The player starts outside
    // both at -3, takes three positions in the first and two in the second. Only the pair 5 and 6
    // is ignored, so the log shows just the second zone. That entry also shows that
    // queriesHitTriggers = false affects queries and not trigger events.
    Engine::BoxCollider* enemyTrigger = MakeBox("EnemyZone", {0, 0, 0}, {2, 2, 2}, true);
    enemyTrigger->GetNode().SetLayer(6);
    Engine::BoxCollider* defaultTrigger = MakeBox("Zone", {10, 0, 0}, {2, 2, 2}, true);
    Record(&enemyTrigger->GetNode());
    Record(&defaultTrigger->GetNode());
    Engine::Rigidbody* player = MakeBody("Player", {-3, 0, 0}, 0.25f, true);
    player->GetNode().SetLayer(5);
    for (const float x : {-1.0f, 0.0f, 1.0f, 9.0f, 10.0f}) {
        player->MovePosition({x, 0, 0});
        Frame();
    }
    EXPECT_EQ(log, std::vector<std::string>{"Zone:enter:Player"});
}

TEST_F(PhysicsSettingsContent, SettingsBelongToOneSceneAndANewWorldStartsFromTheDefaults) {
    _assets.AddSource("settings/physics.json", R"({"type": "PhysicsSettings", "fields": {
        "gravity": [0, -5, 0], "queriesHitTriggers": false, "ignoredLayerPairs": [["Player", "Enemy"]]}})");
    _assets.Load<Engine::PhysicsSettings>("settings/physics.json")->ApplyTo(World());

    // Each scene supplies its own PhysicsWorld through Service. The new one must match a
    // default-constructed PhysicsSettings, and changing its gravity must leave the first world's
    // values as they were applied.
    Engine::Scene other;
    Engine::PhysicsWorld& fresh = other.Service<Engine::PhysicsWorld>();
    const Engine::PhysicsSettings defaults;
    ExpectNear(fresh.Gravity(), defaults.gravity);
    EXPECT_EQ(fresh.QueriesHitTriggers(), defaults.queriesHitTriggers);
    EXPECT_FALSE(fresh.GetIgnoreLayerCollision(5, 6));
    fresh.SetGravity({0, 0, 0});

    ExpectNear(World().Gravity(), {0, -5, 0});
    EXPECT_FALSE(World().QueriesHitTriggers());
    EXPECT_TRUE(World().GetIgnoreLayerCollision(5, 6));
}

TEST_F(PhysicsSettingsContent, AnUnknownLayerNameFailsTheLoad) {
    _assets.AddSource("settings/physics.json", R"({"type": "PhysicsSettings", "fields": {
        "ignoredLayerPairs": [["Player", "Enemy"], ["Player", "Enemies"]]}})");
    _assets.AddSource("settings/short.json",
                      R"({"type": "PhysicsSettings", "fields": {"ignoredLayerPairs": [["Player"]]}})");
    // Capturing starts before both loads, and the errors are expected in load order. An unknown
    // name is reported at the element itself, pair 1, entry 1, while a pair of the wrong length is
    // reported at the pair.
    TestSupport::LogCapture capture;
    EXPECT_EQ(_assets.Load("settings/physics.json"), nullptr);
    EXPECT_EQ(_assets.Load("settings/short.json"), nullptr);
    EXPECT_EQ(capture.Errors(),
              (std::vector<std::string>{
                  "settings/physics.json: /fields/ignoredLayerPairs/1/1: unknown layer 'Enemies'",
                  "settings/short.json: /fields/ignoredLayerPairs/0: expected two layer names, got 1"}));
}

// A finder's query settings, as a designer sets them.
struct QueryProbe : Engine::Component {
    // The default equals the first value tried below, so that round would pass even if the field
    // were not read. Ignore and Collide are the rounds that prove the loading.
    Engine::QueryTriggerInteraction triggers = Engine::QueryTriggerInteraction::UseGlobal;
    // The visitor receives the member by reference under its JSON key, which is how loading writes
    // the value into it.
    void Reflect(Engine::FieldVisitor& visitor) override { visitor.Field("triggers", triggers); }
};

TEST_F(PhysicsContent, QueryTriggerInteractionIsReadByName) {
    // Must come before the first Instantiate, since the JSON asks for the component by this name.
    _registry.Register<QueryProbe>("QueryProbe");
    for (const auto& [name, value] : {std::pair{"UseGlobal", Engine::QueryTriggerInteraction::UseGlobal},
                                      std::pair{"Ignore", Engine::QueryTriggerInteraction::Ignore},
                                      std::pair{"Collide", Engine::QueryTriggerInteraction::Collide}}) {
        const std::string path = std::string("prefabs/") + name + ".json";
        _assets.AddSource(path,
                          std::string(R"({"nodes": [{"name": "Finder", "components": [{"type": "QueryProbe",
            "fields": {"triggers": ")") +
                              name + R"("}}]}]})");
        Engine::Node* node = _assets.Instantiate(path, GetScene());
        ASSERT_NE(node, nullptr) << name;
        EXPECT_EQ(node->GetComponent<QueryProbe>()->triggers, value) << name;
    }
    // Only the location in the message is compared, down to the component's index and field name,
    // so the wording after it is free to change.
    const auto bad =
        TestSupport::LoadBadField(_assets, {"unknown", "QueryProbe", R"({"triggers": "Hit"})", "triggers"});
    EXPECT_FALSE(bad.loaded);
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_NE(bad.errors[0].find("bad.json: /nodes/0/components/0/fields/triggers"), std::string::npos)
        << bad.errors[0];
}

} // namespace
} // namespace PhysicsTests
