/*
 * Checks lists of calls that a content document describes as a target node, an operation name and
 * optionally a component. The fixture registers the component types and their operations, then
 * builds a small menu document around the call list under test. Loading binds the entries to
 * components, and invoking the list makes those components append to a shared record, which shows
 * the order and the node of the calls. The failing cases compare the exact logged error, including
 * the path to the bad field.
 */
#include "engine/content/asset_database.h"
#include "engine/content/call_list.h"
#include "engine/content/tree_copy.h"
#include "engine/content/type_registry.h"
#include "engine/scene/component_operations.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "log_capture.h"
#include "test_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared by the components below; a test clears it before an Invoke whose calls it wants to see
// alone.
std::vector<std::string> g_calls;

// A control whose press calls what the designer listed.
struct PressControl : Engine::Component {
    Engine::CallList onPress;
    // The name given here is the key used in the document and also the part of the error paths
    // that precedes the index of the call.
    void Reflect(Engine::FieldVisitor& v) override { v.Field("onPress", onPress.calls); }
};

struct Flow : Engine::Component {
    // The node's name is part of the record, so calls on the same component type in different
    // trees can be told apart.
    void StartGame() { g_calls.push_back(GetNode().Name() + ":start"); }
};
struct Panel : Engine::Component {
    void Hide() { g_calls.push_back(GetNode().Name() + ":hide"); }
};
// Two types that inherit Hide, so a node carrying both has more than one component with that
// operation.
struct FadePanel : Panel {};
struct ResultPanel : Panel {};
struct Plain : Engine::Component {};

class CallLists : public TestSupport::SceneTest {
protected:
    CallLists() {
        // The constructor runs for every test of the fixture, so the record starts empty and the
        // registrations are repeated.
        g_calls.clear();
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Shared();
        registry.Register<PressControl>("PressControl");
        registry.Register<Flow>("Flow");
        registry.Register<FadePanel>("FadePanel");
        registry.Register<ResultPanel>("ResultPanel");
        registry.Register<Plain>("Plain");
        Engine::ComponentOperations::Register<Flow>("StartGame", &Flow::StartGame);
        // Hide is registered for the base Panel, which has no type name of its own here; FadePanel
        // and ResultPanel offer it by inheritance.
        Engine::ComponentOperations::Register<Panel>("Hide", &Panel::Hide);
    }

    // Puts a JSON array, unquoted, in place of the onPress value. Start is the first child and
    // PressControl its first component, hence /nodes/0/children/0/components/0 in the expected
    // errors. The targets States and Fade come after Start in the document, so a call can name a
    // node that is listed later. Fade begins with Plain, which has no Hide.
    static std::string Menu(const std::string& calls) {
        return R"({"nodes": [{"name": "Menu", "children": [
            {"name": "Start", "components": [{"type": "PressControl", "fields": {"onPress": )" +
               calls + R"(}}]},
            {"name": "States", "components": [{"type": "Flow"}]},
            {"name": "Fade", "components": [{"type": "Plain"}, {"type": "FadePanel"}, {"type": "ResultPanel"}]}]}]})";
    }

    // The documents come from AddSource under made-up paths, not from this folder.
    Engine::AssetDatabase _assets{"unused"};
};

TEST_F(CallLists, CallTheNamedOperationsInOrderAndCopiesCallIntoTheCopy) {
    // Fade is listed twice around States, so the expected record shows that order is kept and
    // repeated entries are not merged.
    _assets.AddSource("prefabs/menu.json", Menu(R"([{"target": "Menu/Fade", "operation": "Hide"},
        {"target": "Menu/States", "operation": "StartGame"}, {"target": "Menu/Fade", "operation": "Hide"}])"));
    Engine::Node* menu = _assets.Instantiate("prefabs/menu.json", GetScene());
    ASSERT_NE(menu, nullptr);
    auto* control = menu->Find("Start")->GetComponent<PressControl>();
    EXPECT_EQ(control->onPress.calls[0].target.Get(), menu->Find("Fade")->GetComponent<FadePanel>())
        << "bound to the component that has the operation, not the node's first";
    control->onPress.Invoke();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Fade:hide", "States:start", "Fade:hide"}));

    Engine::Node* copy = Engine::CopyTree(*menu, GetScene());
    // Renaming the node in the copy makes its record differ from the original's. If the copied
    // list still pointed into the first tree, the second entry would read States:start.
    copy->Find("States")->SetName("CopiedStates");
    g_calls.clear();
    copy->Find("Start")->GetComponent<PressControl>()->onPress.Invoke();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Fade:hide", "CopiedStates:start", "Fade:hide"}));

    GetScene().Destroy(menu->Find("Fade"));
    g_calls.clear();
    // Both Hide calls lose their target, yet the call between them still runs.
    control->onPress.Invoke();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"States:start"})) << "a target being destroyed is skipped";
}

TEST_F(CallLists, AnUnknownOperationFailsTheLoadAtItsField) {
    // The first call is valid and the second is misspelled, so the error has to carry index 1. One
    // bad call makes the whole Instantiate return null.
    _assets.AddSource("prefabs/menu.json", Menu(R"([{"target": "Menu/States", "operation": "StartGame"},
        {"target": "Menu/States", "operation": "StartGaem"}])"));
    TestSupport::LogCapture log;
    EXPECT_EQ(_assets.Instantiate("prefabs/menu.json", GetScene()), nullptr);
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{
                  "prefabs/menu.json: /nodes/0/children/0/components/0/fields/onPress/1/operation: no "
                  "component on 'States' has an operation 'StartGaem'"}));
}

TEST_F(CallLists, ComponentNamesWhichOfSeveralWithTheOperationIsMeant) {
    // FadePanel comes before ResultPanel on the node, so only the component key can lead the first
    // call to ResultPanel.
    _assets.AddSource("prefabs/menu.json", Menu(R"([
        {"target": "Menu/Fade", "component": "ResultPanel", "operation": "Hide"},
        {"target": "Menu/Fade", "operation": "Hide"}])"));
    Engine::Node* menu = _assets.Instantiate("prefabs/menu.json", GetScene());
    ASSERT_NE(menu, nullptr);
    const auto& calls = menu->Find("Start")->GetComponent<PressControl>()->onPress.calls;
    EXPECT_EQ(calls[0].target.Get(), menu->Find("Fade")->GetComponent<ResultPanel>());
    EXPECT_EQ(calls[1].target.Get(), menu->Find("Fade")->GetComponent<FadePanel>()) << "unnamed: the first";
}

// The two mistakes are reported at different keys: Flow is not on Fade, so the error points at
// component; Plain is there but lacks Hide, so it points at operation.
TEST_F(CallLists, ANamedComponentMustBeOnTheNodeAndHaveTheOperation) {
    struct Case {
        const char* call;
        const char* error;
    };
    const Case cases[] = {
        {R"({"target": "Menu/Fade", "component": "Flow", "operation": "Hide"})",
         "prefabs/menu.json: /nodes/0/children/0/components/0/fields/onPress/0/component: no Flow on 'Fade'"},
        {R"({"target": "Menu/Fade", "component": "Plain", "operation": "Hide"})",
         "prefabs/menu.json: /nodes/0/children/0/components/0/fields/onPress/0/operation: Plain has no "
         "operation 'Hide'"},
    };
    for (const Case& c : cases) {
        // A new database for each case, as both add their text under the same path; the new log
        // capture likewise keeps the errors of the cases apart.
        Engine::AssetDatabase assets{"unused"};
        assets.AddSource("prefabs/menu.json", Menu(std::string("[") + c.call + "]"));
        TestSupport::LogCapture log;
        EXPECT_EQ(assets.Instantiate("prefabs/menu.json", GetScene()), nullptr) << c.call;
        EXPECT_EQ(log.Errors(), (std::vector<std::string>{c.error})) << c.call;
    }
}

} // namespace
