/*
 * Loads components from JSON, checks that their fields take effect, and writes them back to
 * compare with the input. The fixture registers the engine types and two assets, LoadPrefab wraps
 * one component in a small prefab, and WrittenFields extracts that component's fields from the
 * written document. Two tables drive the broad checks: one of fields that must survive the round
 * trip, one of broken content with the error it must report. Log capture is set up per case, so an
 * error is counted against the case that caused it.
 */
#include "engine/animation/animator.h"
#include "engine/app/engine_types.h"
#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/asset_database.h"
#include "engine/content/document_writer.h"
#include "engine/render/material.h"
#include "engine/render/outline.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "log_capture.h"
#include "test_scene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using nlohmann::json;

// Idle is listed first and so is the state the graph starts in. The Move trigger leads to Run,
// which has no way out, so a test can check for Run without racing a further transition.
constexpr const char* kGraph = R"({"type": "AnimatorGraph",
    "parameters": [{"name": "Move", "type": "trigger"}],
    "layers": [{"name": "Base", "states": [{"name": "Idle", "loop": true,
        "transitions": [{"to": "Run", "conditions": [{"parameter": "Move", "mode": "If"}]}]},
        {"name": "Run", "length": 0.5}]}]})";

constexpr const char* kMaterial = R"({"type": "Material", "fields": {"shader": "Lit", "renderQueue": 3000,
    "colors": [{"property": "_Color", "value": [1.0, 0.5, 0.0, 1.0]}],
    "floats": [{"property": "_Glossiness", "value": 0.25}]}})";

// Loads prefabs whose root carries one component, with two children "A" and "B" (B with a RectTransform
// and a Renderer) to refer to, and writes them back.
class EngineTypes : public TestSupport::SceneTest {
protected:
    // Both assets are registered under the paths that the cases and tests refer to, so they must
    // be in place before a prefab naming them is loaded.
    EngineTypes() {
        Engine::RegisterEngineTypes(Engine::TypeRegistry::Shared());
        _assets.AddSource("graphs/racer.json", kGraph);
        _assets.AddSource("materials/bark.json", kMaterial);
    }

    // Builds a one-root prefab around the given component, registers it under path and returns an
    // instance in the scene, or null when loading fails. References in fields are written as node
    // paths from the root's name, such as "Root/B".
    Engine::Node* LoadPrefab(const std::string& path, const std::string& type, const json& fields) {
        // The JSON library reads a braced list as an object when each element is a pair led by a
        // string, and as an array otherwise. That is why a component or child has one more pair of
        // braces than it seems to need: the inner pair makes the object, the outer one the array
        // around it.
        const json prefab = {
            {"nodes",
             {{{"name", "Root"},
               {"components", {{{"type", type}, {"fields", fields}}}},
               {"children",
                {{{"name", "A"}},
                 {{"name", "B"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Renderer"}}}}}}}}}}};
        _assets.AddSource(path, prefab.dump());
        return _assets.Instantiate(path, GetScene());
    }
    // Takes the first component of the first node, which is where LoadPrefab puts the one under
    // test. The asset database is passed along so that asset pointers can be written back as
    // paths.
    json WrittenFields(Engine::Node* root) {
        const json document = Engine::WriteNodeDocument({root}, Engine::TypeRegistry::Shared(), &_assets);
        return document["nodes"][0]["components"][0]["fields"];
    }

    Engine::AssetDatabase _assets{"unused"};
};

// One component type with the fields to send through a load and a write. The numbers used are ones
// a float holds exactly, such as 0.25 or 1.5, so they can be compared for equality after the trip;
// 0.1 would depend on how the writer rounds.
struct Case {
    const char* type;
    const char* fields; // as a file writes them; written back the same (other fields at their defaults)
};

// Every component of the camera, render, UI and animation modules, with each of its designer fields.
const Case kCases[] = {
    {"Camera", R"({"lens": {"fieldOfView": 40.0, "orthographicSize": 3.0, "nearClipPlane": 0.5,
                   "farClipPlane": 200.0}, "orthographic": true})"},
    {"CameraBrain", R"({"defaultBlend": {"style": "Linear", "time": 0.5},
                        "customBlends": [{"from": "*", "to": "Finish", "blend": {"style": "Cut", "time": 0.0}}],
                        "ignoreTimeScale": true})"},
    {"VirtualCamera", R"({"priority": 20, "follow": "Root/A", "lookAt": "Root/B", "body": "Transposer",
                          "aim": "LookAt", "transposer": {"followOffset": [0.0, 5.0, -8.0], "binding": "World",
                          "damping": [1.0, 0.5, 0.0]}, "thirdPersonFollow": {"shoulderOffset": [1.0, 0.0, 0.0],
                          "cameraDistance": 4.0, "damping": [0.0, 0.0, 0.0]},
                          "lookAtAim": {"trackedObjectOffset": [0.0, 1.5, 0.0]},
                          "lens": {"fieldOfView": 50.0, "orthographicSize": 5.0, "nearClipPlane": 0.25,
                          "farClipPlane": 500.0}})"},
    {"Light", R"({"type": "Spot", "color": [1.0, 0.5, 0.25, 1.0], "intensity": 2.0, "range": 12.0})"},
    {"Renderer", R"({"meshName": "Tree", "sharedMaterials": ["materials/bark.json", null]})"},
    {"Outline", R"({"targets": [{"renderer": "Root/B", "subMeshIndex": 1}], "color": [0.0, 1.0, 0.0, 1.0],
                    "width": 3.0})"},
    {"ParticleSystem", R"({"duration": 1.5, "loop": false, "playOnAwake": false, "useUnscaledTime": true,
                           "startColor": [1.0, 1.0, 0.0, 0.5], "startLifetime": 0.75})"},
    {"PostProcessVolume", R"({"profile": "Sunset", "weight": 0.5})"},
    {"Canvas", R"({"sortingOrder": 3})"},
    {"CanvasScaler", R"({"uiScaleMode": "ScaleWithScreenSize", "scaleFactor": 2.0,
                         "referenceResolution": [1080.0, 1920.0], "matchWidthOrHeight": 0.5})"},
    {"CanvasGroup",
     R"({"alpha": 0.5, "interactable": false, "blocksRaycasts": false, "ignoreParentGroups": true})"},
    {"RectTransform", R"({"anchorMin": [0.0, 0.0], "anchorMax": [1.0, 0.5], "pivot": [0.0, 1.0],
                          "anchoredPosition": [12.0, -4.0], "sizeDelta": [-20.0, 30.0]})"},
    {"Image",
     R"({"color": [1.0, 0.0, 0.0, 1.0], "raycastTarget": false, "sprite": "ui/marker", "type": "Filled",
                  "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0.25, "preserveAspect": true})"},
    {"Text", R"({"color": [0.0, 0.0, 0.0, 1.0], "raycastTarget": true, "text": "<b>Go</b>!", "fontSize": 48,
                 "font": "Rounded", "alignment": "MiddleCenter", "supportRichText": false})"},
    {"Button", R"({"interactable": false})"},
    {"Slider", R"({"value": 3.0, "minValue": 1.0, "maxValue": 5.0, "wholeNumbers": true,
                   "direction": "BottomToTop", "interactable": false, "fillRect": "Root/B", "handleRect": null})"},
    {"HorizontalLayoutGroup", R"({"padding": {"left": 1.0, "right": 2.0, "top": 3.0, "bottom": 4.0},
                                  "spacing": 8.0, "childAlignment": "LowerRight", "reverseArrangement": true})"},
    {"Animator", R"({"graph": "graphs/racer.json", "speed": 1.5, "updateMode": "UnscaledTime",
                     "keepAnimatorStateOnDisable": true})"},
};

TEST_F(EngineTypes, EveryEngineComponentReadsItsFieldsAndWritesThemBack) {
    int index = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.type);
        TestSupport::LogCapture log;
        const json fields = json::parse(c.fields);
        // The running index gives each case its own path, so no case can be handed a prefab
        // registered by an earlier one.
        Engine::Node* root = LoadPrefab("prefabs/case" + std::to_string(index++) + ".json", c.type, fields);
        // The first error is added to the message only if there is one, since front() on an empty
        // list is undefined.
        ASSERT_NE(root, nullptr) << (log.Errors().empty() ? "" : log.Errors().front());
        const json written = WrittenFields(root);
        // The loop runs over the fields of the case, not over what was written, because the writer
        // also puts out fields the case left at their defaults. The comparison covers whole
        // values, so nested objects, node references and the null in the renderer's material list
        // have to match too.
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            EXPECT_EQ(written[it.key()], it.value()) << it.key();
        }
        // The streamed part runs only when the check fails, and then the list has at least one
        // entry.
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    }
}

TEST_F(EngineTypes, LoadedFieldsReachTheComponents) {
    Engine::Node* animated =
        LoadPrefab("prefabs/animated.json", "Animator", {{"graph", "graphs/racer.json"}});
    ASSERT_NE(animated, nullptr);
    auto* animator = animated->GetComponent<Engine::Animator>();
    ASSERT_NE(animator->Graph(), nullptr) << "the graph asset is played once the copy is alive";
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, Engine::HashName("Idle"));
    // The transition names neither a duration nor an exit time, so two frames are enough to leave
    // Idle and land in Run.
    animator->SetTrigger("Move");
    Frame();
    Frame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));

    Engine::Node* drawn =
        LoadPrefab("prefabs/drawn.json", "Renderer", {{"sharedMaterials", {"materials/bark.json"}}});
    ASSERT_NE(drawn, nullptr);
    Engine::Material* bark = drawn->GetComponent<Engine::Renderer>()->GetSharedMaterial();
    ASSERT_NE(bark, nullptr);
    // The same pointer comes back from a direct load, so renderers using one path share one
    // material object.
    EXPECT_EQ(bark, _assets.Load<Engine::Material>("materials/bark.json"));
    EXPECT_EQ(bark->ShaderName(), "Lit");
    EXPECT_EQ(bark->RenderQueue(), 3000);
    EXPECT_EQ(bark->Color(), (Engine::ColorRGBA{1.0f, 0.5f, 0.0f, 1.0f}));
    EXPECT_EQ(bark->GetFloat("_Glossiness"), 0.25f);

    // The value of 9 lies above the maximum of 2 that comes with it in the same fields.
    Engine::Node* slid =
        LoadPrefab("prefabs/slid.json", "Slider",
                   {{"minValue", 0.0}, {"maxValue", 2.0}, {"value", 9.0}, {"fillRect", "Root/B"}});
    ASSERT_NE(slid, nullptr);
    auto* slider = slid->GetComponent<Engine::Slider>();
    EXPECT_EQ(slider->Value(), 2.0f) << "a loaded value is clamped to the bounds";
    // The path "Root/B" must resolve inside this instance and, as the slider wants a rectangle, to
    // B's RectTransform and not to its node.
    EXPECT_EQ(slider->FillRect(), slid->Find("B")->GetComponent<Engine::RectTransform>());

    Engine::Node* placed = LoadPrefab("prefabs/placed.json", "RectTransform",
                                      {{"anchoredPosition", {12.0, -4.0}}, {"sizeDelta", {10.0, 10.0}}});
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetComponent<Engine::RectTransform>()->AnchoredPosition(),
              (Engine::Vec2{12.0f, -4.0f}));
    // Reading the node itself shows that the anchored position is applied on load and not merely
    // stored in the component.
    EXPECT_EQ(placed->LocalPosition().x, 12.0f) << "the node is put where the rectangle says";
}

// A broken source, the path it is registered under, and the text its error must begin with.
struct ErrorCase {
    const char* path;
    const char* text;
    const char* error;
};

// Each entry breaks in a different way: a number out of range, an unknown enum name, a value of
// the wrong JSON type and a reference to an asset of the wrong type. The expected text holds the
// asset path and then the place inside the document, with list positions counted from zero. The
// first three stop after that place and leave the wording open; the last one fixes the wording as
// well.
const ErrorCase kErrors[] = {
    {"prefabs/bad_text.json",
     R"({"nodes": [{"name": "Label", "components": [{"type": "Text", "fields": {"fontSize": 0}}]}]})",
     "prefabs/bad_text.json: /nodes/0/components/0/fields/fontSize: "},
    {"prefabs/bad_ease.json",
     R"({"nodes": [{"name": "Cam", "components": [{"type": "CameraBrain",
         "fields": {"defaultBlend": {"style": "Wobble"}}}]}]})",
     "prefabs/bad_ease.json: /nodes/0/components/0/fields/defaultBlend/style: "},
    {"graphs/bad.json", R"({"type": "AnimatorGraph", "layers": [{"name": "Base", "states": [{"name": 3}]}]})",
     "graphs/bad.json: /layers/0/states/0/name: "},
    {"prefabs/bad_graph_ref.json",
     R"({"nodes": [{"name": "Racer", "components": [{"type": "Animator",
         "fields": {"graph": "materials/bark.json"}}]}]})",
     "prefabs/bad_graph_ref.json: /nodes/0/components/0/fields/graph: 'materials/bark.json' is of type "
     "Material, not AnimatorGraph"},
};

TEST_F(EngineTypes, BadFieldsAndGraphFilesFailWithWhereAndWhat) {
    for (const ErrorCase& c : kErrors) {
        SCOPED_TRACE(c.path);
        _assets.AddSource(c.path, c.text);
        TestSupport::LogCapture log;
        // The load is untyped, since the table mixes prefabs and a graph.
        EXPECT_EQ(_assets.Load(c.path), nullptr);
        // Exactly one error is required, so a failure may not be reported again by the layers
        // above it. The assert also guards the front() that follows.
        ASSERT_EQ(log.Errors().size(), 1u);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test for a prefix.
        EXPECT_EQ(log.Errors().front().rfind(c.error, 0), 0u) << log.Errors().front();
    }
}

} // namespace
