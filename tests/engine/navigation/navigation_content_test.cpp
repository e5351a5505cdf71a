/*
 * Checks that navigation components read from a JSON prefab act on their fields, keep them through
 * a TreeCopier copy and refuse bad values. The fixture registers the component types and hands the
 * prefab text to the asset database, from which the tests instantiate it into their scene. One
 * test runs the loaded level, one compares a copy's fields, and the parameterised one expects a
 * failed load with a single error per bad field. The layer name "Ground" is shared state outside
 * the fixture, set before loading and reset afterwards.
 */
#include "bad_field_load.h"
#include "engine/content/asset_database.h"
#include "engine/content/tree_copy.h"
#include "engine/navigation/navigation_types.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "log_capture.h"
#include "navigation_scene.h"

#include <cmath>

namespace NavigationTests {
namespace {

// A level whose surface walks only the "Ground" layer: a floor on it and a raised slab beside it on
// Default; a box obstacle in the middle; an agent with its own speed that does not turn.
constexpr const char* kLevel = R"({"nodes": [{"name": "Level",
    "components": [{"type": "NavMeshSurface", "fields": {"layerMask": ["Ground"], "agentRadius": 0.3,
                                                         "cellSize": 0.2, "tileSize": 32}}],
    "children": [
        {"name": "Floor", "layer": "Ground", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
        {"name": "Slab", "position": [30, 1.5, 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [6, 1, 6]}}]},
        {"name": "Log", "components": [{"type": "NavMeshObstacle",
            "fields": {"shape": "Box", "center": [0, 0.5, 0], "size": [4, 1, 1], "moveThreshold": 0.5}}]},
        {"name": "Rival", "position": [-8, 0, 6], "components": [{"type": "NavMeshAgent",
            "fields": {"speed": 2, "acceleration": 100, "angularSpeed": 90, "stoppingDistance": 0.25,
                       "radius": 0.4, "height": 1.5, "updateRotation": false}}]}
    ]}]})";

class NavigationContent : public NavigationTest {
protected:
    NavigationContent() {
        // Has to precede any load: the prefab refers to this layer by name, and an unknown name
        // fails the load. The tests then expect it as mask bit 8.
        Engine::Layers::SetName(8, "Ground");
        Engine::RegisterPhysicsTypes(_registry);
        Engine::RegisterNavigationTypes(_registry);
        _assets.AddSource("prefabs/level.json", kLevel);
    }
    // Layer names are not owned by the fixture, so without the reset later tests would still see
    // "Ground".
    ~NavigationContent() override { Engine::Layers::ResetToDefaults(); }

    // Declared before _assets because members are built in declaration order and _assets takes the
    // registry in its constructor.
    Engine::TypeRegistry _registry;
    Engine::AssetDatabase _assets{"unused", _registry};
};

TEST_F(NavigationContent, LoadedSurfaceObstacleAndAgentRunWithTheirFields) {
    Node* level = _assets.Instantiate("prefabs/level.json", GetScene());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(SurfaceOf(level)->layerMask, 1u << 8);
    EXPECT_TRUE(MeshNear({-5, 0, -5}));
    // The slab's top is at 1.5 + 0.5 = 2, right at the probe, so only the layer mask keeps it off
    // the mesh.
    EXPECT_FALSE(MeshNear({30, 2, 0}, 0.5f)) << "the slab is not on a walkable layer";
    // Half the box's length is 2, so a probe reaching x = 1.8 stays inside it. Across, the cut
    // ends near 0.5 + 0.3 = 0.8, clear of z = 1.5.
    EXPECT_FALSE(MeshNear({1.6f, 0, 0})) << "the log's box runs along x";
    EXPECT_TRUE(MeshNear({0, 0, 1.5f}));

    auto* agent = level->Find("Rival")->GetComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination({8, 0, 6}));
    // From x = -8 the agent covers 2 units and gets to -6. Acceleration 100 brings it to speed 2
    // in 0.02 s, so the start costs far less than the 0.1 tolerance.
    Frames(50);
    const Vec3 position = agent->GetNode().Position();
    EXPECT_NEAR(position.x, -6.0f, 0.1f) << "one second at speed 2";
    EXPECT_EQ(agent->GetNode().Rotation(), Quat::Identity()) << "updateRotation is off";
}

TEST_F(NavigationContent, CopiesKeepTheSettingsIncludingMaskBitsOfUnnamedLayers) {
    Node* level = _assets.Instantiate("prefabs/level.json", GetScene());
    ASSERT_NE(level, nullptr);
    // A copy that passed the mask through layer names would lose bit 20, which has none to stand
    // for it.
    SurfaceOf(level)->layerMask = (1u << 8) | (1u << 20); // layer 20 has no name
    Engine::TreeCopier copier(_registry);
    Node* copy = copier.Copy(*level, GetScene(), nullptr);
    ASSERT_NE(copy, nullptr);

    const NavMeshSurface* surface = SurfaceOf(copy);
    EXPECT_EQ(surface->layerMask, (1u << 8) | (1u << 20));
    EXPECT_FLOAT_EQ(surface->agentRadius, 0.3f);
    EXPECT_FLOAT_EQ(surface->cellSize, 0.2f);
    EXPECT_EQ(surface->tileSize, 32);
    // Looked up from the copy, since the original level, with nodes of the same names, is still in
    // the scene.
    const auto* obstacle = copy->Find("Log")->GetComponent<NavMeshObstacle>();
    EXPECT_EQ(obstacle->Shape(), NavMeshObstacleShape::Box);
    EXPECT_EQ(obstacle->Size(), Vec3(4, 1, 1));
    EXPECT_FLOAT_EQ(obstacle->moveThreshold, 0.5f);
    const auto* agent = copy->Find("Rival")->GetComponent<NavMeshAgent>();
    EXPECT_FLOAT_EQ(agent->speed, 2.0f);
    EXPECT_FLOAT_EQ(agent->acceleration, 100.0f);
    EXPECT_FLOAT_EQ(agent->angularSpeed, 90.0f);
    EXPECT_FLOAT_EQ(agent->stoppingDistance, 0.25f);
    EXPECT_FLOAT_EQ(agent->radius, 0.4f);
    EXPECT_FLOAT_EQ(agent->height, 1.5f);
    EXPECT_FALSE(agent->updateRotation);
}

using TestSupport::BadField;

// Builds on NavigationContent for its registered types and for "Ground", which the UnknownLayer
// case needs as its one valid name.
class NavigationBadFields : public NavigationContent, public ::testing::WithParamInterface<BadField> {};

TEST_P(NavigationBadFields, FailTheLoadWithOneLine) {
    const BadField& bad = GetParam();
    const TestSupport::BadFieldLoad load = TestSupport::LoadBadField(_assets, bad);
    EXPECT_FALSE(load.loaded);
    // Comparing the whole list checks the text and also that nothing else was logged.
    EXPECT_EQ(load.errors, std::vector<std::string>{TestSupport::BadFieldMessage(bad)});
}

// Each case gives a name, a component type, the fields to load and the expected problem.
// AgentTooShortForTheCells breaks a rule between two fields: 0.2 is refused only against three
// cell heights. NegativeObstacleSize has a single bad edge, which is enough to fail the load.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavigationBadFields,
    ::testing::Values(BadField{"NegativeAgentRadius", "NavMeshAgent", R"({"radius": -1})",
                               "radius: -1 is below the minimum 0"},
                      BadField{"UnknownLayer", "NavMeshSurface", R"({"layerMask": ["Ground", "Grnd"]})",
                               "layerMask: unknown layer 'Grnd'"},
                      BadField{"AgentTooShortForTheCells", "NavMeshSurface", R"({"agentHeight": 0.2})",
                               "agentHeight: must be at least 3 cell heights"},
                      BadField{"ObstacleShape", "NavMeshObstacle", R"({"shape": "Sphere"})",
                               "shape: expected one of \"Capsule\", \"Box\", got \"Sphere\""},
                      BadField{"NegativeObstacleSize", "NavMeshObstacle", R"({"size": [1, 1, -1]})",
                               "size: edge lengths must be 0 or more"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace NavigationTests
