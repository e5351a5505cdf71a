/*
 * Gives the content tests a set of reflected types: each Reflect method hands its fields, by
 * document key and by reference, to a FieldVisitor, so one method serves both reading and writing.
 * Plain records nest inside components and assets, unique_ptr fields own polymorphic objects, and
 * Ref fields point at nodes, components, assets or prefabs. Probe also counts its lifecycle calls,
 * which lets a test tell content that was merely built from content that was brought alive.
 * RegisterTestTypes has to run on a registry before documents naming these types are read with it.
 */
#pragma once

// Component, asset and record types with every kind of designer field, shared by the content tests.

#include "engine/content/field_visitor.h"
#include "engine/content/initializable.h"
#include "engine/content/prefab.h"
#include "engine/content/type_registry.h"
#include "engine/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace ContentTest {

enum class Side { Enemy = 0, Player = 1 };
// Documents spell a Side by enumerator name, "Player" and not 1, so a new enumerator has to be
// added to this list too.
ENGINE_ENUM_NAMES(Side, Enemy, Player)

struct Span {
    // A key left out of a document leaves its initializer standing: {"max": 2} gives min 0 and max
    // 2.
    float min = 0;
    float max = 0;
    void Reflect(Engine::FieldVisitor& v) {
        v.Field("min", min);
        v.Field("max", max);
    }
};

struct Step {
    float target = 0;
    Span delay;
    std::vector<Side> picks;
    void Reflect(Engine::FieldVisitor& v) {
        // The limits are chained onto what Field returns, so they belong to target alone.
        v.Field("target", target).Range(0.0f, 1.0f);
        v.Field("delay", delay);
        v.Field("picks", picks);
    }
};

// A polymorphic object owned by a field (like a state behaviour).
struct Behaviour {
    // Wait and Say are deleted through unique_ptr<Behaviour>, which is undefined behaviour without
    // a virtual destructor.
    virtual ~Behaviour() = default;
    // The empty body lets a behaviour without fields skip the override.
    virtual void Reflect(Engine::FieldVisitor&) {}
};
struct Wait : Behaviour {
    float seconds = 0;
    void Reflect(Engine::FieldVisitor& v) override { v.Field("seconds", seconds); }
};
struct Say : Behaviour {
    std::string text;
    // Holds the base type, so behaviours nest to any depth. The unique_ptr elements also make Say
    // movable but not copyable.
    std::vector<std::unique_ptr<Behaviour>> then;
    void Reflect(Engine::FieldVisitor& v) override {
        v.Field("text", text);
        v.Field("then", then);
    }
};

class Settings : public Engine::Asset {
public:
    int level = 0;
    std::vector<Step> steps;
    // A reference to the class's own type, so one settings file can name another by its path.
    Engine::Ref<Settings> fallback;
    void Reflect(Engine::FieldVisitor& v) override {
        v.Field("level", level).Min(0);
        v.Field("steps", steps);
        v.Field("fallback", fallback);
    }
};

class OtherSettings : public Engine::Asset {
public:
    bool on = false;
    void Reflect(Engine::FieldVisitor& v) override { v.Field("on", on); }
};

// Every field kind on one component.
class AllFields : public Engine::Component {
public:
    bool flag = false;
    int count = 0;
    float ratio = 0;
    double precise = 0;
    int64_t total = 0;
    uint8_t lives = 0;
    std::string label;
    Engine::Vec2 offset2;
    Engine::Vec3 offset3;
    Engine::Vec2Int cell2;
    Engine::Vec3Int cell3;
    Engine::Quat turn;
    Engine::ColorRGBA tint;
    Engine::ColorRGBA8 tint8;
    Side side = Side::Enemy;
    std::vector<Side> sides;
    // vector<bool> packs its elements and hands out proxies instead of bool&, so a visitor cannot
    // treat it like the other lists.
    std::vector<bool> flags;
    std::vector<std::string> words;
    // A list of lists, where an inner list may be empty, as in [[1, 2], [], [3]].
    std::vector<std::vector<int>> grid;
    Span delay;
    std::vector<Step> steps;
    Engine::Ref<Engine::Node> target;
    std::vector<Engine::Ref<Engine::Node>> points;
    Engine::Ref<AllFields> peer;
    Engine::Ref<Settings> settings;
    std::unique_ptr<Behaviour> behaviour;
    // An element may be null, and it keeps its place in the list when written.
    std::vector<std::unique_ptr<Behaviour>> behaviours;

    // A member without a line here is invisible to readers and writers, so a new field needs both
    // its declaration and its key.
    void Reflect(Engine::FieldVisitor& v) override {
        v.Field("flag", flag);
        v.Field("count", count).Range(-100, 100);
        v.Field("ratio", ratio);
        v.Field("precise", precise);
        v.Field("total", total);
        v.Field("lives", lives);
        v.Field("label", label);
        v.Field("offset2", offset2);
        v.Field("offset3", offset3);
        v.Field("cell2", cell2);
        v.Field("cell3", cell3);
        v.Field("turn", turn);
        v.Field("tint", tint);
        v.Field("tint8", tint8);
        v.Field("side", side);
        v.Field("sides", sides);
        v.Field("flags", flags);
        v.Field("words", words);
        v.Field("grid", grid);
        v.Field("delay", delay);
        v.Field("steps", steps);
        v.Field("target", target);
        v.Field("points", points);
        v.Field("peer", peer);
        v.Field("settings", settings);
        v.Field("behaviour", behaviour);
        v.Field("behaviours", behaviours);
    }
};

// Records what it saw when the scene created and enabled it, and counts its updates.
class Probe : public Engine::Component {
public:
    int value = 0;
    Engine::Ref<Engine::Node> target;
    Engine::Ref<Probe> partner;

    static inline int createdCount = 0; // every Probe ever created, to prove nothing ran
    // Stays -1 until OnCreate runs. As value starts at 0, a Probe created with the default value
    // is still distinguishable from one never created.
    int createdWithValue = -1;
    bool partnerSetAtCreate = false;
    int creates = 0;
    int enables = 0;
    int updates = 0;

    void Reflect(Engine::FieldVisitor& v) override {
        v.Field("value", value);
        v.Field("target", target);
        v.Field("partner", partner);
    }
    // Copies the state as it is at this moment, so a test can check that fields and references
    // were filled in before creation and not after it.
    void OnCreate() override {
        ++creates;
        ++createdCount;
        createdWithValue = value;
        partnerSetAtCreate = static_cast<bool>(partner);
    }
    void OnEnable() override { ++enables; }
    void OnUpdate() override { ++updates; }
};

// An asset that refers to prefab templates.
class Catalogue : public Engine::Asset {
public:
    std::vector<Engine::Ref<Probe>> templates;
    Engine::Ref<Engine::Node> crown;
    Engine::Ref<Engine::Prefab> prefab;
    void Reflect(Engine::FieldVisitor& v) override {
        v.Field("templates", templates);
        v.Field("crown", crown);
        v.Field("prefab", prefab);
    }
};

// Not registered: copies and documents must refuse it.
class Unregistered : public Engine::Component {};

// The string is what a document gives as "type". Wait and Say also name Behaviour as their base,
// so they can be built where a field owns a Behaviour. Test fixtures call this on the shared
// registry once per test, so registering the same types again has to work.
inline void RegisterTestTypes(Engine::TypeRegistry& registry) {
    registry.Register<AllFields>("AllFields");
    registry.Register<Probe>("Probe");
    registry.Register<Settings>("Settings");
    registry.Register<Catalogue>("Catalogue");
    registry.Register<OtherSettings>("OtherSettings");
    registry.Register<Span>("Span");
    registry.Register<Step>("Step");
    registry.Register<Wait, Behaviour>("Wait");
    registry.Register<Say, Behaviour>("Say");
}

} // namespace ContentTest
