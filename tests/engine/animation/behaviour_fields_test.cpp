/*
 * Checks that the fields of state behaviours in graph JSON reach the C++ objects through Reflect,
 * and that bad fields make the whole graph fail to load. Sources are added to an asset database in
 * memory; loading a graph, directly or through a prefab that names it, reads the fields, and each
 * animator then holds its own behaviours. The registries are shared by the process, so the
 * fixtures register their types on construction and take the behaviours out again on destruction.
 * The second fixture builds on the first to cover fields that refer to other assets.
 */
#include "engine/animation/animation_types.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_behaviour_registry.h"
#include "engine/animation/animator_graph_asset.h"
#include "engine/animation/state_behaviour_registration.h"
#include "engine/content/asset_database.h"
#include "engine/content/field_visitor.h"
#include "engine/content/tree_copy.h"
#include "engine/scene/scene.h"
#include "log_capture.h"
#include "test_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An owned object inside a behaviour's fields, like the trigger handler lists racers' states carry.
struct Handler {
    // Lists own their handlers through this base, so the destructor has to be virtual for a
    // derived handler to be destroyed properly. The empty Reflect lets a handler have no fields.
    virtual ~Handler() = default;
    virtual void Reflect(Engine::FieldVisitor&) {}
};
struct PushBack : Handler {
    float force = 0;
    void Reflect(Engine::FieldVisitor& v) override { v.Field("force", force); }
};

struct RunState : Engine::StateMachineBehaviour {
    float speed = 1;
    std::string label;
    std::vector<std::unique_ptr<Handler>> handlers;
    void Reflect(Engine::FieldVisitor& v) override {
        // The lower bound is part of the field's declaration, and reading -1 is then an error, not
        // a clamp to 0.
        v.Field("speed", speed).Min(0.0f);
        v.Field("label", label);
        // Each entry's "type" picks the class to create, while a null entry keeps its place in the
        // list as an empty pointer.
        v.Field("handlers", handlers);
    }
};

// Builds a graph with one layer, one state and one behaviour, so an error in the given fields has
// a pointer starting with /layers/0/states/0/behaviours/0/fields. The text is pasted in unchanged
// and has to be a whole JSON value.
std::string Graph(const std::string& fields) {
    return R"({"type": "AnimatorGraph", "layers": [{"name": "Base", "states": [{"name": "Run",
        "behaviours": [{"type": "RunState", "fields": )" +
           fields + "}]}]}]}";
}

class BehaviourFields : public TestSupport::SceneTest {
protected:
    BehaviourFields() {
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Shared();
        Engine::RegisterAnimationTypes(registry);
        registry.Register<PushBack, Handler>("PushBack");
        Engine::RegisterStateBehaviour<RunState>(registry, "RunState");
    }
    // The shared registry outlives the test, so the behaviour and the field reader are taken out
    // here; otherwise they would still be in place for later tests in the same process.
    ~BehaviourFields() override {
        Engine::AnimatorBehaviourRegistry::Shared().Unregister("RunState");
        Engine::AnimatorBehaviourRegistry::Shared().SetFieldReader({});
    }

    Engine::AssetDatabase _assets{"unused"};
};

TEST_F(BehaviourFields, GraphFilesFillBehavioursThroughTheirReflectAndEachAnimatorGetsItsOwn) {
    _assets.AddSource("graphs/racer.json",
                      Graph(R"({"speed": 4, "label": "fast", "handlers": [{"type": "PushBack",
                                "fields": {"force": 2.5}}, null]})"));
    _assets.AddSource("prefabs/racer.json", R"({"nodes": [{"name": "Racer", "components": [
        {"type": "Animator", "fields": {"graph": "graphs/racer.json"}}]}]})");
    Engine::Node* first = _assets.Instantiate("prefabs/racer.json", GetScene());
    ASSERT_NE(first, nullptr);
    // Copying the node, rather than instantiating the prefab twice, also checks that the field
    // values reach the behaviours of a copied animator.
    Engine::Node* second = Engine::CopyTree(*first, GetScene());
    ASSERT_NE(second, nullptr);

    auto* run = first->GetComponent<Engine::Animator>()->GetBehaviour<RunState>();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->speed, 4.0f);
    EXPECT_EQ(run->label, "fast");
    ASSERT_EQ(run->handlers.size(), 2u);
    auto* push = dynamic_cast<PushBack*>(run->handlers[0].get());
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->force, 2.5f);
    EXPECT_EQ(run->handlers[1], nullptr);

    auto* other = second->GetComponent<Engine::Animator>()->GetBehaviour<RunState>();
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, run) << "behaviours are per animator";
    EXPECT_EQ(other->speed, 4.0f);
    EXPECT_EQ(second->GetComponent<Engine::Animator>()->GraphAsset(),
              _assets.Load<Engine::AnimatorGraphAsset>("graphs/racer.json"));
}

struct ErrorCase {
    const char* fields;
    const char* error;
};

// The expected text is the whole log message: file, pointer to the bad value, then the problem.
// The last case goes down to handlers/0/type, which shows that the pointer keeps growing inside
// nested lists.
const ErrorCase kErrors[] = {
    {R"({"speed": "fast"})",
     R"(graphs/racer.json: /layers/0/states/0/behaviours/0/fields/speed: expected a number, got "fast")"},
    {R"({"speed": -1})",
     "graphs/racer.json: /layers/0/states/0/behaviours/0/fields/speed: -1 is below the minimum 0"},
    {R"({"sped": 1})",
     "graphs/racer.json: /layers/0/states/0/behaviours/0/fields/sped: unknown field 'sped' of RunState"},
    {R"({"handlers": [{"type": "Shove"}]})",
     "graphs/racer.json: /layers/0/states/0/behaviours/0/fields/handlers/0/type: unknown type 'Shove'"},
};

TEST_F(BehaviourFields, BadBehaviourFieldsFailTheGraphWithTheFileAndTheFullPointer) {
    for (const ErrorCase& c : kErrors) {
        SCOPED_TRACE(c.fields);
        // Each case gets a new database, because they all use the same path and must not meet the
        // source or stored error of the case before.
        Engine::AssetDatabase assets("unused");
        assets.AddSource("graphs/racer.json", Graph(c.fields));
        TestSupport::LogCapture log;
        EXPECT_EQ(assets.Load("graphs/racer.json"), nullptr);
        ASSERT_EQ(log.Errors().size(), 1u) << "reported once";
        EXPECT_EQ(log.Errors().front(), c.error);
        const Engine::ContentError* error = assets.ErrorOf("graphs/racer.json");
        ASSERT_NE(error, nullptr);
        // rfind with position 0 can only match at the start, so this is a prefix test; the rest of
        // the pointer differs from case to case.
        EXPECT_EQ(error->pointer.rfind("/layers/0/states/0/behaviours/0/fields/", 0), 0u) << error->pointer;
    }
}

} // namespace

namespace {

// The settings a movement state reads, as a designer asset.
struct FinderSettings : Engine::Asset {
    float radius = 1;
    void Reflect(Engine::FieldVisitor& v) override { v.Field("radius", radius); }
};

struct MoveState : Engine::StateMachineBehaviour {
    // Refers to a settings asset instead of holding the values, so animators that play this state
    // share one settings object.
    Engine::Ref<FinderSettings> finder;
    void Reflect(Engine::FieldVisitor& v) override { v.Field("finder", finder); }
};

class BehaviourAssetFields : public BehaviourFields {
protected:
    BehaviourAssetFields() {
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Shared();
        registry.Register<FinderSettings>("FinderSettings");
        Engine::RegisterStateBehaviour<MoveState>(registry, "MoveState");
        _assets.AddSource("settings/finder.json", R"({"type": "FinderSettings", "fields": {"radius": 2.5}})");
    }
    // Runs before the base destructor, which then removes RunState and the field reader.
    ~BehaviourAssetFields() override { Engine::AnimatorBehaviourRegistry::Shared().Unregister("MoveState"); }

    static std::string MoveGraph(const std::string& finder) {
        return R"({"type": "AnimatorGraph", "layers": [{"name": "Base", "states": [{"name": "Move",
            "behaviours": [{"type": "MoveState", "fields": {"finder": ")" +
               finder + R"("}}]}]}]})";
    }
};

TEST_F(BehaviourAssetFields, ABehaviourFieldNamingAnAssetResolvesWhenTheGraphLoads) {
    _assets.AddSource("graphs/player.json", MoveGraph("settings/finder.json"));
    _assets.AddSource("prefabs/player.json", R"({"nodes": [{"name": "Player", "components": [
        {"type": "Animator", "fields": {"graph": "graphs/player.json"}}]}]})");
    Engine::Node* first = _assets.Instantiate("prefabs/player.json", GetScene());
    ASSERT_NE(first, nullptr);
    Engine::Node* second = Engine::CopyTree(*first, GetScene());
    auto* settings = _assets.Load<FinderSettings>("settings/finder.json");
    ASSERT_NE(settings, nullptr);
    for (Engine::Node* node : {first, second}) {
        auto* move = node->GetComponent<Engine::Animator>()->GetBehaviour<MoveState>();
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->finder.Get(), settings);
    }
    EXPECT_NE(first->GetComponent<Engine::Animator>()->GetBehaviour<MoveState>(),
              second->GetComponent<Engine::Animator>()->GetBehaviour<MoveState>());
}

TEST_F(BehaviourAssetFields, AMissingAssetFailsTheGraphWithItsPointer) {
    _assets.AddSource("graphs/player.json", MoveGraph("settings/none.json"));
    TestSupport::LogCapture log;
    EXPECT_EQ(_assets.Load("graphs/player.json"), nullptr);
    const Engine::ContentError* error = _assets.ErrorOf("graphs/player.json");
    ASSERT_NE(error, nullptr);
    // The error is kept under the graph's path, not under that of the absent settings file, and
    // the pointer leads to the field that names it.
    EXPECT_EQ(error->pointer, "/layers/0/states/0/behaviours/0/fields/finder");
    EXPECT_NE(error->problem.find("settings/none.json"), std::string::npos) << error->problem;
}

} // namespace
