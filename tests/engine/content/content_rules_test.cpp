/*
 * Checks that a component's rule about other components reports its problem at the place where the
 * offending one is written. The test's rule component looks for a negative value in the probes
 * below it. Each case builds a small scene in memory, with the probe written in the scene itself,
 * in a prefab, or in a prefab within a prefab. Loading must fail with exactly one error that has
 * the expected path.
 */
#include "content_test_types.h"

#include "engine/content/asset_database.h"
#include "engine/content/content_check.h"
#include "engine/scene/scene.h"
#include "log_capture.h"
#include "test_scene.h"

#include <gtest/gtest.h>

namespace {

using ContentTest::Probe;

// A rule about other components of its document: every Probe under it has a value of at least zero.
class Fence : public Engine::Component {
public:
    void Reflect(Engine::FieldVisitor&) override {}
    // Stops at the first offending probe, so one check reports at most one problem.
    void CheckContent(Engine::ContentCheck& check) const {
        for (const Probe* probe : GetNode().GetComponentsInChildren<Probe>(true)) {
            if (probe->value < 0) {
                check.FailOn(*probe, "value", "below zero inside a fence");
                return;
            }
        }
    }
};

class ContentRules : public TestSupport::SceneTest {
protected:
    // The databases in the test are made without a registry, so the types go into the shared one.
    ContentRules() {
        ContentTest::RegisterTestTypes(Engine::TypeRegistry::Shared());
        Engine::TypeRegistry::Shared().Register<Fence>("Fence");
    }
};

// The rule's problem lands at the component it names: its own fields when the document built it, else the
// instance that brought it, naming the node inside the instance.
TEST_F(ContentRules, AProblemWithAnotherComponentLandsWhereThatComponentIsWritten) {
    // The number in the path is the position in the scene's own list: the gate is child 0, so the
    // instance after it is child 1. Inside an instance the path names the nodes below its root, so
    // the nested case reads Post/Cap and leaves out Pair.
    const struct {
        const char* name;
        const char* children;
        std::string error;
    } cases[] = {
        {"built here", R"([{"name": "Post", "components": [{"type": "Probe", "fields": {"value": -1}}]}])",
         "yard.json: /nodes/0/children/0/components/0/fields/value: below zero inside a fence"},
        {"brought by an instance", R"([{"name": "Gate"}, {"prefab": "prefabs/post.json", "name": "Post"}])",
         "yard.json: /nodes/0/children/1: 'Cap' in the instance, Probe field value: below zero inside a "
         "fence"},
        {"an instance inside an instance", R"([{"prefab": "prefabs/pair.json", "name": "Pair"}])",
         "yard.json: /nodes/0/children/0: 'Post/Cap' in the instance, Probe field value: below zero inside a "
         "fence"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::AssetDatabase assets("unused");
        assets.AddSource("prefabs/post.json", R"({"nodes": [{"name": "Post", "children": [
            {"name": "Cap", "components": [{"type": "Probe", "fields": {"value": -1}}]}]}]})");
        assets.AddSource("prefabs/pair.json",
                         R"({"nodes": [{"name": "Pair", "children": [{"prefab": "prefabs/post.json"}]}]})");
        assets.AddSource("yard.json", std::string(
                                          R"({"nodes": [{"name": "Yard", "components": [{"type": "Fence"}],
            "children": )") + c.children + "}]}");
        TestSupport::LogCapture log;
        EXPECT_FALSE(assets.LoadScene("yard.json", GetScene()));
        EXPECT_EQ(log.Errors(), std::vector<std::string>{c.error});
    }
}

} // namespace
