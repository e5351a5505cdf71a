// libFuzzer target over the content loaders: the input is one content file, loaded as an asset, as a
// prefab (instanced into a scratch scene, copied, written back and read again) and as a scene. Whatever the
// input, loading must fail cleanly (one error, nothing left) or succeed; never crash or leak.
#include "engine/app/engine_types.h"
#include "engine/content/asset_database.h"
#include "engine/content/document_writer.h"
#include "engine/content/field_visitor.h"
#include "engine/content/tree_copy.h"
#include "engine/content/type_registry.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

enum class Mode { Calm = 0, Angry = 1 };
ENGINE_ENUM_NAMES(Mode, Calm, Angry)

struct Limits {
    float min = 0;
    float max = 1;
    std::vector<Mode> modes;
    // Each number is bounded on one side only, and nothing here relates min to max.
    void Reflect(Engine::FieldVisitor& v) {
        v.Field("min", min).Min(-10.0f);
        v.Field("max", max).Max(10.0f);
        v.Field("modes", modes);
    }
};

// Owners hold actions through a pointer to this base, so the virtual destructor is needed to
// destroy a Chain correctly.
struct Action {
    virtual ~Action() = default;
    virtual void Reflect(Engine::FieldVisitor&) {}
};
struct Chain : Action {
    std::string label;
    // A chain owns further actions, which may be chains themselves, so the input decides how deep
    // the nesting goes.
    std::vector<std::unique_ptr<Action>> next;
    void Reflect(Engine::FieldVisitor& v) override {
        v.Field("label", label);
        v.Field("next", next);
    }
};

class Knobs : public Engine::Asset {
public:
    int level = 0;
    Limits limits;
    // An asset can refer to another of its own type, so an input may name itself here and form a
    // cycle.
    Engine::Ref<Knobs> other;
    Engine::Ref<Engine::Node> templateRoot;
    void Reflect(Engine::FieldVisitor& v) override {
        v.Field("level", level).Range(0, 100);
        v.Field("limits", limits);
        v.Field("other", other);
        v.Field("template", templateRoot);
    }
};

// Gathers many kinds of field in one component: scalars, math types, an enum, nested lists,
// references and an owned polymorphic object. One input can thus reach the reading, copying and
// writing of them all. A new kind of field needs a member here and a line in Reflect to be
// covered.
class Everything : public Engine::Component {
public:
    bool flag = false;
    int count = 0;
    float ratio = 0;
    std::string text;
    Engine::Vec2 v2;
    Engine::Vec3 v3;
    Engine::Vec2Int i2;
    Engine::Vec3Int i3;
    Engine::Quat turn;
    Engine::ColorRGBA color;
    Engine::ColorRGBA8 color8;
    Mode mode = Mode::Calm;
    std::vector<bool> bits;
    std::vector<std::vector<Limits>> grid;
    Engine::Ref<Engine::Node> node;
    std::vector<Engine::Ref<Everything>> peers;
    Engine::Ref<Knobs> knobs;
    std::unique_ptr<Action> action;
    void Reflect(Engine::FieldVisitor& v) override {
        v.Field("flag", flag);
        v.Field("count", count);
        v.Field("ratio", ratio);
        v.Field("text", text);
        v.Field("v2", v2);
        v.Field("v3", v3);
        v.Field("i2", i2);
        v.Field("i3", i3);
        v.Field("turn", turn);
        v.Field("color", color);
        v.Field("color8", color8);
        v.Field("mode", mode);
        v.Field("bits", bits);
        v.Field("grid", grid);
        v.Field("node", node);
        v.Field("peers", peers);
        v.Field("knobs", knobs);
        v.Field("action", action);
    }
    void OnUpdate() override {}
};

Engine::TypeRegistry& Registry() {
    // The static initializer runs once per process, while the fuzzer calls the target for every
    // input, so the types are not registered again each time.
    static Engine::TypeRegistry& registry = []() -> Engine::TypeRegistry& {
        Engine::TypeRegistry& shared = Engine::TypeRegistry::Shared();
        Engine::RegisterEngineTypes(shared);
        shared.Register<Everything>("Everything");
        shared.Register<Knobs>("Knobs");
        // The second type is the base, which lets an Action pointer field be filled with a Chain.
        shared.Register<Chain, Action>("Chain");
        // Log lines are dropped, since most fuzzed inputs are malformed and would flood the
        // output.
        Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
        return shared;
    }();
    return registry;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::TypeRegistry& registry = Registry();
    // The fuzzer's bytes have no terminator and may contain zeros, so the length is passed
    // explicitly.
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The scene and the database are new for each input, so one run's nodes and assets do not
    // carry over to the next. The database is declared later and so is destroyed first.
    Engine::Scene scene;
    Engine::AssetDatabase assets("fuzz-content-root-that-does-not-exist", registry);
    assets.AddSource("input.json", text);
    // A valid neighbour to refer to, so references can succeed as well as fail.
    assets.AddSource("other.json", R"({"type": "Knobs", "fields": {"level": 1}})");
    // A small prefab with a child, so that an input can also name a node tree that loads.
    assets.AddSource("tree.json", R"({"nodes": [{"name": "Tree", "components": [{"type": "Everything"}],
                                                 "children": [{"name": "Crown"}]}]})");
    int errors = 0;
    assets.SetErrorSink([&](const Engine::ContentError&) { ++errors; });

    // Null means the input gave no prefab instance. The copy and the round trip are then skipped,
    // but the same text is still tried as a scene and checked below.
    if (Engine::Node* instance = assets.Instantiate("input.json", scene)) {
        Engine::Node* copy = Engine::CopyTree(*instance, scene, nullptr, {1, 2, 3}, Engine::Quat::Identity());
        std::vector<std::string> problems;
        const nlohmann::json written = Engine::WriteNodeDocument({instance}, registry, &assets, &problems);
        // The written document becomes a source of its own and is loaded into the same scene, so
        // the writer's output goes through the reader while the original instance still exists.
        assets.AddSource("written.json", written.dump());
        std::vector<Engine::Node*> roots;
        assets.LoadScene("written.json", scene, nullptr, &roots);
        if (copy) {
            // Only the copy is destroyed here; the scene's own teardown deals with the other
            // nodes.
            scene.Destroy(copy);
        }
    }
    assets.LoadScene("input.json", scene);
    assets.Check("input.json");
    // One frame runs the callbacks of whatever was loaded, so damage left by loading can show up
    // before teardown.
    scene.Tick(0.02f);
    return 0;
}
