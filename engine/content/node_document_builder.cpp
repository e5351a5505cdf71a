/*
 * Turns a parsed prefab or scene document into nodes in a Scene, or into one located error with
 * the nodes made so far discarded. Build checks the outer shape and counts the nodes, prefab
 * instances included, before BuildNode creates the tree recursively. Field values and overrides
 * are queued during that pass and applied after it, because a reference may name a node that comes
 * later in the document. Content rules run last, on the finished tree. The queues keep raw
 * pointers into both the JSON and the scene, so the document must stay alive and unchanged until
 * Build returns.
 */
#include "engine/content/node_document_builder.h"

#include "engine/content/asset_database.h"
#include "engine/content/content_check.h"
#include "engine/content/document_scope.h"
#include "engine/content/json_field_reader.h"
#include "engine/content/json_values.h"
#include "engine/content/prefab.h"
#include "engine/content/schema_key.h"
#include "engine/content/type_registry.h"
#include "engine/core/world_limits.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <array>

namespace Engine {

using nlohmann::json;

namespace {

// Node trees deeper than this are malformed; the limit keeps the build's recursion bounded.
constexpr int kMaxNodeDepth = 64;

// A new node key has to be added here as well as where it is read, or FirstUnknownKey refuses it.
// The count must match the list: one too large adds an empty name, and the key "" would then be
// accepted.
constexpr std::array<std::string_view, 11> kNodeKeys = {"name",     "tag",      "layer",    "active",
                                                        "position", "rotation", "scale",    "components",
                                                        "children", "prefab",   "overrides"};
constexpr std::array<std::string_view, 3> kComponentKeys = {"type", "enabled", "fields"};
// "node" defaults to the instance root and "index" to 0; "type" is the one key an override must
// have.
constexpr std::array<std::string_view, 5> kOverrideKeys = {"node", "type", "index", "enabled", "fields"};

// The fields of a component whose entry has none: read all the same, so required references are asked for.
const json& NoFields() {
    // Static because PendingFields stores the address and reads it long after AddComponents has
    // returned.
    static const json empty = json::object();
    return empty;
}

// Builds the limits quoted in messages from the constants themselves, so text and check cannot
// drift apart.
std::string Number(float value) {
    return JsonValues::FormatNumber(value, false);
}

// Gives the first offending key, or null when all are known. nlohmann::json iterates an object in
// sorted key order, so with several unknown keys the one reported is the first by name, not the
// first written. The object must be a JSON object; callers check that before.
template <size_t N>
const char* FirstUnknownKey(const json& object, const std::array<std::string_view, N>& keys) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) {
            // Points into the key stored in the object, so it is valid as long as the document is.
            return it.key().c_str();
        }
    }
    return nullptr;
}

// Extends a JSON pointer by an object key, escaped: Child("/nodes/0", "a/b") gives
// "/nodes/0/a~1b".
std::string Child(const std::string& pointer, std::string_view token) {
    std::string result = pointer;
    JsonValues::AppendPointerToken(result, token);
    return result;
}

// Extends a JSON pointer by an array index, which needs no escaping: Child("/nodes", 2) gives
// "/nodes/2".
std::string Child(const std::string& pointer, size_t index) {
    return pointer + "/" + std::to_string(index);
}

} // namespace

NodeDocumentBuilder::NodeDocumentBuilder(AssetDatabase& assets, std::string file)
    : _assets(assets), _file(std::move(file)), _copier(assets.Registry()) {}

// Keeps the first problem and ignores later ones, so the error names the cause and not a
// consequence of it. Returns false so that a bool method can report and leave in one statement;
// BuildNode calls it and returns null itself.
bool NodeDocumentBuilder::Fail(const std::string& pointer, std::string problem) {
    if (!_error) {
        _error = ContentError{_file, pointer, std::move(problem)};
    }
    return false;
}

// Returns true with the new roots in _roots, or false with _error set and no root left from this
// call. With a parent given, the document's roots are created under it.
bool NodeDocumentBuilder::Build(const json& document, Scene& scene, Node* parent) {
    _scene = &scene;
    // State of an earlier call is dropped first, since its pointers may refer to nodes and JSON
    // that no longer exist.
    _roots.clear();
    _pending.clear();
    _checked.clear();
    _checkedSet.clear();
    _instances.clear();
    _error.reset();
    // For failures after the first root may exist. _roots is emptied as well, so it holds no
    // pointer to a discarded node.
    const auto discard = [&] {
        for (Node* root : _roots) {
            scene.DiscardBuild(root);
        }
        _roots.clear();
        return false;
    };
    // Up to the node count nothing has been created, so these checks return directly and need no
    // discard.
    if (!document.is_object()) {
        return Fail("", "expected a document {\"nodes\": [...]}, got " + JsonValues::Describe(document));
    }
    // The kSchemaKey entry is let through without its value being looked at; other extra keys are
    // refused so that a misspelt "nodes" is named.
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it.key() != "nodes" && it.key() != kSchemaKey) {
            return Fail(Child("", it.key()),
                        "unknown key '" + it.key() + "' (a prefab or scene has \"nodes\")");
        }
    }
    auto nodes = document.find("nodes");
    if (nodes == document.end() || !nodes->is_array()) {
        return Fail("/nodes", "expected an array of nodes");
    }
    // Counting comes before building because a short document can name large prefabs many times
    // over; it is refused here at no cost to the scene. The loop stops once the limit is passed,
    // so the total may be too low but is still over the limit.
    size_t expanded = 0;
    for (size_t i = 0; i < nodes->size() && expanded <= MaxNodes; ++i) {
        expanded += CountNodes((*nodes)[i], 1);
    }
    if (expanded > MaxNodes) {
        return Fail("/nodes", "expands to more than " + std::to_string(MaxNodes) +
                                  " nodes with its prefab instances (a document holds at most that many)");
    }
    for (size_t i = 0; i < nodes->size(); ++i) {
        Node* root = BuildNode((*nodes)[i], parent, true, Child("/nodes", i), 1);
        if (!root) {
            return discard();
        }
        // A root joins the list only when its whole subtree is built. DocumentScope and
        // ContentCheck are given this list later.
        _roots.push_back(root);
    }
    // Needs _roots complete, as ReadFields resolves references through it. Entries run in document
    // order, and each holds either fields or overrides, the other being empty.
    for (const Pending& pending : _pending) {
        const bool ok = pending.fields ? ReadFields(*pending.fields) : ApplyOverrides(*pending.overrides);
        if (!ok) {
            return discard();
        }
    }
    // A separate pass, because a rule may report a problem on another component, whose fields must
    // have been read by then. It also fills _checkedSet, which CheckInstance relies on.
    for (const Checked& checked : _checked) {
        if (!CheckComponent(checked)) {
            return discard();
        }
    }
    // What instances brought with them was checked in its own file, but its placement here (a scaled
    // parent, a far position) is this document's: their components are held to their rules again.
    for (const Instance& instance : _instances) {
        if (!CheckInstance(instance)) {
            return discard();
        }
    }
    return true;
}

// Walks the instance's subtree with an explicit stack and applies the rules to each component that
// CheckComponent has not handled. The subtree includes nodes the document itself put below the
// instance; their components are in _checkedSet and are skipped, so their problems keep their own
// more exact pointers.
bool NodeDocumentBuilder::CheckInstance(const Instance& instance) {
    std::vector<const Node*> open = {instance.node};
    while (!open.empty()) {
        const Node* node = open.back();
        open.pop_back();
        for (size_t i = 0; i < node->ChildCount(); ++i) {
            open.push_back(node->Child(i));
        }
        for (size_t c = 0; c < node->ComponentCount(); ++c) {
            const Component* component = node->ComponentAt(c);
            // Looked up by the dynamic type, so the rule is that of the concrete component class.
            const TypeInfo* info = _assets.Registry().FindByType(typeid(*component));
            if (!info || !info->checkContent || _checkedSet.contains(component)) {
                continue;
            }
            ContentCheck check(_roots);
            info->checkContent(*component, check);
            if (check.Problems().empty()) {
                continue;
            }
            const ContentCheck::Problem& first = check.Problems().front();
            return FailInInstance(instance, *node, *component, first.field, first.text);
        }
    }
    return true;
}

// Reports a component that has no entry of its own in this document. The pointer is the
// instance's, and the message says where inside it the component sits and which field is
// concerned.
bool NodeDocumentBuilder::FailInInstance(const Instance& instance, const Node& node,
                                         const Component& component, const std::string& field,
                                         const std::string& text) {
    std::string where = "the instance's root";
    if (&node != instance.node) {
        where.clear();
        // Climbs from the node to the instance root and puts each name in front: for a node Hand
        // below Arm below the root, where becomes "Hand", then "Arm/Hand". The root's own name is
        // left out.
        for (const Node* step = &node; step && step != instance.node; step = step->Parent()) {
            where = where.empty() ? step->Name() : step->Name() + "/" + where;
        }
        where = "'" + where + "' in the instance";
    }
    const TypeInfo* info = _assets.Registry().FindByType(typeid(component));
    const std::string type = info ? info->name : "a component";
    return Fail(instance.pointer,
                where + ", " + type + (field.empty() ? "" : " field " + field) + ": " + text);
}

// Estimates the nodes a subtree will have once its prefabs are copied. It may stop early past
// MaxNodes, so a result above the limit means "too many" and is not an exact figure.
size_t NodeDocumentBuilder::CountNodes(const json& node, int depth) {
    // Malformed nodes count as one: the build reports them where they are.
    if (!node.is_object() || depth > kMaxNodeDepth) {
        return 1;
    }
    size_t count = 1;
    if (auto prefabKey = node.find("prefab"); prefabKey != node.end() && prefabKey->is_string()) {
        std::string problem;
        // An unresolved prefab is counted as one node and its problem dropped here; BuildNode
        // resolves it again and reports it at the right pointer.
        if (const Prefab* prefab = _assets.ResolvePrefab(prefabKey->get_ref<const std::string&>(), problem)) {
            // Replaces the 1 instead of adding to it, because the node is itself the copied prefab
            // root. A prefab of 5 nodes with 2 plain children written here counts 5 + 2 = 7.
            count = prefab->NodeCount();
        }
    }
    if (auto children = node.find("children"); children != node.end() && children->is_array()) {
        for (const json& child : *children) {
            if (count > MaxNodes) {
                break;
            }
            count += CountNodes(child, depth + 1);
        }
    }
    return count;
}

// Runs the content rule of one component the document configures and turns the first problem into
// an error at the place it was written.
bool NodeDocumentBuilder::CheckComponent(const Checked& checked) {
    // Inserted before the early returns, so the component counts as handled even when its type has
    // no rule.
    _checkedSet.insert(checked.component);
    const TypeInfo* info = _assets.Registry().FindByType(typeid(*checked.component));
    if (!info || !info->checkContent) {
        return true;
    }
    ContentCheck check(_roots);
    info->checkContent(*checked.component, check);
    if (check.Problems().empty()) {
        return true;
    }
    const ContentCheck::Problem& first = check.Problems().front();
    std::string pointer = checked.pointer;
    // The rule may blame another component than the one checked; the error then belongs at that
    // component's entry. If several entries configure it, the first one is used.
    if (first.on) {
        const auto it = std::find_if(_checked.begin(), _checked.end(),
                                     [&](const Checked& other) { return other.component == first.on; });
        if (it == _checked.end()) {
            // Brought by an instance: at the innermost instance that holds it.
            const Instance* holder = nullptr;
            for (const Instance& instance : _instances) {
                for (const Node* step = &first.on->GetNode(); step; step = step->Parent()) {
                    if (step == instance.node) {
                        // Instances that hold the same node lie inside one another, so the inner
                        // one's pointer extends the outer's: "/nodes/0/children/1" is longer than
                        // "/nodes/0". The longest pointer is therefore the innermost instance.
                        const bool inner = !holder || instance.pointer.size() > holder->pointer.size();
                        holder = inner ? &instance : holder;
                        break;
                    }
                }
            }
            if (holder) {
                return FailInInstance(*holder, first.on->GetNode(), *first.on, first.field, first.text);
            }
            return Fail(checked.pointer, first.field + ": " + first.text);
        }
        pointer = it->pointer;
    }
    // A rule about the component as a whole names no field.
    return Fail(first.field.empty() ? pointer : pointer + "/fields/" + first.field, first.text);
}

// Creates one node and, recursively, its children, and returns null with _error set on failure.
// Component fields and overrides are left in _pending. Depth starts at 1 for a root, so level 64
// is accepted and level 65 refused.
Node* NodeDocumentBuilder::BuildNode(const json& json, Node* parent, bool root, const std::string& pointer,
                                     int depth) {
    if (!json.is_object()) {
        Fail(pointer, "expected a node object, got " + JsonValues::Describe(json));
        return nullptr;
    }
    if (depth > kMaxNodeDepth) {
        Fail(pointer, "nodes nested deeper than " + std::to_string(kMaxNodeDepth) + " levels");
        return nullptr;
    }
    if (const char* key = FirstUnknownKey(json, kNodeKeys)) {
        Fail(Child(pointer, key), "unknown node key '" + std::string(key) + "'");
        return nullptr;
    }
    auto prefabKey = json.find("prefab");
    auto overridesKey = json.find("overrides");
    auto nameKey = json.find("name");
    if (nameKey != json.end()) {
        if (!nameKey->is_string()) {
            Fail(Child(pointer, "name"), "expected a node name, got " + JsonValues::Describe(*nameKey));
            return nullptr;
        }
        const std::string& name = nameKey->get_ref<const std::string&>();
        // Names are joined with '/' into node paths, so a name containing one could not be told
        // from two steps.
        if (name.empty() || name.find('/') != std::string::npos) {
            Fail(Child(pointer, "name"), "a node name is not empty and has no '/'");
            return nullptr;
        }
    } else if (prefabKey == json.end()) {
        Fail(pointer, "a node needs a \"name\"");
        return nullptr;
    }
    if (overridesKey != json.end() && prefabKey == json.end()) {
        Fail(Child(pointer, "overrides"), "overrides belong to a prefab instance (a node with \"prefab\")");
        return nullptr;
    }

    Node* node = nullptr;
    if (prefabKey != json.end()) {
        if (!prefabKey->is_string()) {
            Fail(Child(pointer, "prefab"), "expected a prefab path, got " + JsonValues::Describe(*prefabKey));
            return nullptr;
        }
        std::string problem;
        Prefab* prefab = _assets.ResolvePrefab(prefabKey->get_ref<const std::string&>(), problem);
        if (!prefab) {
            Fail(Child(pointer, "prefab"), problem);
            return nullptr;
        }
        // A root starts a build of its own, while a nested instance is copied into the build its
        // root has started. The plain nodes below make the same distinction with
        // CreateNodeForBuild and CreateNode.
        node = _copier.Copy(*prefab->Root(), *_scene, parent, std::nullopt,
                            root ? CopyMode::Deferred : CopyMode::IntoBuild);
        if (!node) {
            Fail(Child(pointer, "prefab"), _copier.Problem());
            return nullptr;
        }
        if (nameKey != json.end()) {
            node->SetName(nameKey->get<std::string>());
        }
        // Kept with its pointer for CheckInstance and for placing errors about components the copy
        // brought.
        _instances.push_back({node, pointer});
        if (overridesKey != json.end()) {
            // Queued ahead of the fields of components added to this same node, so overrides are
            // applied before those are read.
            _pending.push_back({std::nullopt, PendingOverrides{node, prefabKey->get<std::string>(),
                                                               &*overridesKey, Child(pointer, "overrides")}});
        }
    } else {
        // nameKey is valid here: a node with neither name nor prefab was refused above.
        std::string name = nameKey->get<std::string>();
        node = root ? _scene->CreateNodeForBuild(std::move(name), parent)
                    : _scene->CreateNode(std::move(name), parent);
    }
    // A failing root removes itself; a failing child is removed with its root by the caller.
    const auto failed = [&]() -> Node* {
        // A failing root is not yet in _roots, so the discard in Build would not reach it.
        if (root) {
            _scene->DiscardBuild(node);
        }
        return nullptr;
    };
    // On an instance both calls work on the copy: properties given here replace the prefab's, and
    // components are added to those it brought.
    if (!ApplyProperties(json, *node, pointer) || !AddComponents(json, *node, pointer)) {
        return failed();
    }
    auto children = json.find("children");
    if (children != json.end()) {
        if (!children->is_array()) {
            Fail(Child(pointer, "children"),
                 "expected an array of nodes, got " + JsonValues::Describe(*children));
            return failed();
        }
        for (size_t i = 0; i < children->size(); ++i) {
            if (!BuildNode((*children)[i], node, false, Child(Child(pointer, "children"), i), depth + 1)) {
                return failed();
            }
        }
    }
    return node;
}

// Sets the properties whose keys are present and leaves the others as they are, so an instance
// keeps what its prefab gave it. Stops at the first bad value; the caller then discards the node,
// so a half-set one does not remain.
bool NodeDocumentBuilder::ApplyProperties(const json& json, Node& node, const std::string& pointer) {
    std::string problem;
    if (auto tag = json.find("tag"); tag != json.end()) {
        std::string value;
        if (!JsonValues::Read(*tag, value, problem)) {
            return Fail(Child(pointer, "tag"), problem);
        }
        node.SetTag(std::move(value));
    }
    if (auto layer = json.find("layer"); layer != json.end()) {
        int index = -1;
        if (layer->is_string()) {
            index = Layers::NameToLayer(layer->get_ref<const std::string&>());
            if (index < 0) {
                return Fail(Child(pointer, "layer"), "unknown layer '" + layer->get<std::string>() + "'");
            }
        } else if (layer->is_number_integer()) {
            // Compared as 64 bits before narrowing: 4294967296 cast straight to int would become
            // layer 0. A number written with a fraction, such as 3.0, is not an integer to the
            // JSON library and goes to the last branch.
            const int64_t number = layer->get<int64_t>();
            if (number < 0 || number >= Layers::Count) {
                return Fail(Child(pointer, "layer"),
                            "layer " + JsonValues::Describe(*layer) + " is outside 0 to 31");
            }
            index = static_cast<int>(number);
        } else {
            return Fail(Child(pointer, "layer"),
                        "expected a layer name or number, got " + JsonValues::Describe(*layer));
        }
        node.SetLayer(index);
    }
    if (auto active = json.find("active"); active != json.end()) {
        bool value = true;
        if (!JsonValues::Read(*active, value, problem)) {
            return Fail(Child(pointer, "active"), problem);
        }
        node.SetActive(value);
    }
    if (auto position = json.find("position"); position != json.end()) {
        Vec3 value;
        if (!JsonValues::Read(*position, value, problem)) {
            return Fail(Child(pointer, "position"), problem);
        }
        // Tests the local value as written. Where the node ends up under its parents is seen by
        // the component rules, which run on the finished tree.
        if (!WorldLimits::InRange(value)) {
            return Fail(Child(pointer, "position"),
                        "a position is within " + Number(WorldLimits::MaxCoordinate) +
                            " of the origin on every axis (the world the engine supports)");
        }
        node.SetLocalPosition(value);
    }
    if (auto rotation = json.find("rotation"); rotation != json.end()) {
        Quat value;
        if (!JsonValues::Read(*rotation, value, problem)) {
            return Fail(Child(pointer, "rotation"), problem);
        }
        node.SetLocalRotation(value);
    }
    if (auto scale = json.find("scale"); scale != json.end()) {
        Vec3 value;
        if (!JsonValues::Read(*scale, value, problem)) {
            return Fail(Child(pointer, "scale"), problem);
        }
        // Negative scales are allowed, with the same bound on both sides.
        if (!WorldLimits::ScaleInRange(value)) {
            return Fail(Child(pointer, "scale"), "a scale is between -" + Number(WorldLimits::MaxScale) +
                                                     " and " + Number(WorldLimits::MaxScale) +
                                                     " on every axis");
        }
        node.SetLocalScale(value);
    }
    return true;
}

// Adds the listed components in order and queues their fields. A missing list is fine and adds
// nothing.
bool NodeDocumentBuilder::AddComponents(const json& json, Node& node, const std::string& pointer) {
    auto components = json.find("components");
    if (components == json.end()) {
        return true;
    }
    const std::string listPointer = Child(pointer, "components");
    if (!components->is_array()) {
        return Fail(listPointer, "expected an array of components, got " + JsonValues::Describe(*components));
    }
    for (size_t i = 0; i < components->size(); ++i) {
        const nlohmann::json& entry = (*components)[i];
        const std::string entryPointer = Child(listPointer, i);
        if (!entry.is_object()) {
            return Fail(entryPointer, "expected a component {\"type\": ..., \"fields\": {...}}, got " +
                                          JsonValues::Describe(entry));
        }
        if (const char* key = FirstUnknownKey(entry, kComponentKeys)) {
            return Fail(Child(entryPointer, key), "unknown component key '" + std::string(key) + "'");
        }
        auto type = entry.find("type");
        if (type == entry.end() || !type->is_string()) {
            return Fail(entryPointer, "a component needs a \"type\"");
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        const TypeInfo* info = _assets.Registry().Find(typeName);
        if (!info) {
            return Fail(Child(entryPointer, "type"), "unknown component type '" + typeName + "'");
        }
        // The registry also holds types that are not components, and addComponent below is meant
        // for components, so this test has to come first.
        if (!info->IsComponent()) {
            return Fail(Child(entryPointer, "type"), "'" + typeName + "' is not a component type");
        }
        bool enabled = true;
        if (auto flag = entry.find("enabled"); flag != entry.end()) {
            std::string problem;
            if (!JsonValues::Read(*flag, enabled, problem)) {
                return Fail(Child(entryPointer, "enabled"), problem);
            }
        }
        Component* component = info->addComponent(node);
        // Set before the fields are read, which happens after the whole tree exists.
        component->SetEnabled(enabled);
        auto fields = entry.find("fields");
        // An entry without "fields" is queued too, with the shared empty object, so the reader
        // still sees the component.
        _pending.push_back({PendingFields{component, fields != entry.end() ? &*fields : &NoFields(),
                                          Child(entryPointer, "fields")},
                            std::nullopt});
        // Stores the entry's pointer without "/fields", because CheckComponent appends "/fields/"
        // and the field name itself, or nothing for a rule about the whole component.
        _checked.push_back({component, entryPointer});
    }
    return true;
}

// Reads one JSON object into a component that already exists, for new components and overrides
// alike. References resolve within _roots, so it must not run before the tree is complete.
bool NodeDocumentBuilder::ReadFields(const PendingFields& pending) {
    const DocumentScope scope(_roots);
    const ReadContext context{_file, &_assets.Registry(), &_assets, &scope};
    JsonFieldReader reader(context);
    const TypeInfo* info = _assets.Registry().FindByType(typeid(*pending.component));
    if (!reader.Read(*pending.fields, pending.pointer, info ? info->name : std::string("component"),
                     *pending.component)) {
        // The reader builds a full error of its own, so it is taken over without Fail. It cannot
        // hide an earlier one, because Build stops at the first failure.
        _error = reader.Error();
        return false;
    }
    return true;
}

// Changes components of one prefab copy; the prefab itself is not touched. Entries apply in order,
// so a later one for the same component wins where both set a value.
bool NodeDocumentBuilder::ApplyOverrides(const PendingOverrides& pending) {
    const json& overrides = *pending.overrides;
    if (!overrides.is_array()) {
        return Fail(pending.pointer,
                    "expected an array of overrides, got " + JsonValues::Describe(overrides));
    }
    for (size_t i = 0; i < overrides.size(); ++i) {
        const json& entry = overrides[i];
        const std::string pointer = Child(pending.pointer, i);
        if (!entry.is_object()) {
            return Fail(pointer,
                        "expected an override {\"node\": ..., \"type\": ..., \"fields\": {...}}, got " +
                            JsonValues::Describe(entry));
        }
        if (const char* key = FirstUnknownKey(entry, kOverrideKeys)) {
            return Fail(Child(pointer, key), "unknown override key '" + std::string(key) + "'");
        }
        std::string problem;
        std::string path;
        if (auto nodeKey = entry.find("node");
            nodeKey != entry.end() && !JsonValues::Read(*nodeKey, path, problem)) {
            return Fail(Child(pointer, "node"), problem);
        }
        // A missing or empty "node" means the instance root; otherwise the path is looked up from
        // that root.
        Node* target = path.empty() ? pending.instance : pending.instance->Find(path);
        if (!target) {
            return Fail(Child(pointer, "node"),
                        "no node '" + path + "' in the instance of '" + pending.prefab + "'");
        }
        auto type = entry.find("type");
        if (type == entry.end() || !type->is_string()) {
            return Fail(pointer, "an override needs the \"type\" of the component it changes");
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        const TypeInfo* info = _assets.Registry().Find(typeName);
        if (!info || !info->IsComponent()) {
            return Fail(Child(pointer, "type"), "unknown component type '" + typeName + "'");
        }
        int index = 0;
        if (auto indexKey = entry.find("index"); indexKey != entry.end()) {
            if (!JsonValues::Read(*indexKey, index, problem)) {
                return Fail(Child(pointer, "index"), problem);
            }
            if (index < 0) {
                return Fail(Child(pointer, "index"), "an index is 0 or more");
            }
        }
        Component* component = nullptr;
        // "index" counts components of exactly this type, not positions on the node. With
        // components A, B, A, type A and index 1: the first A has seen 0, B is not counted, the
        // second A has seen 1 and is chosen. A derived type does not match its base.
        for (size_t c = 0, seen = 0; c < target->ComponentCount(); ++c) {
            Component* candidate = target->ComponentAt(c);
            if (typeid(*candidate) == *info->type && seen++ == static_cast<size_t>(index)) {
                component = candidate;
                break;
            }
        }
        if (!component) {
            const std::string where = path.empty() ? "the instance root" : "node '" + path + "'";
            return Fail(Child(pointer, "type"), where + " has no " + typeName + " component" +
                                                    (index > 0 ? " at index " + std::to_string(index) : ""));
        }
        // Without the key the component keeps the enabled state it was copied with.
        if (auto flag = entry.find("enabled"); flag != entry.end()) {
            bool enabled = true;
            if (!JsonValues::Read(*flag, enabled, problem)) {
                return Fail(Child(pointer, "enabled"), problem);
            }
            component->SetEnabled(enabled);
        }
        // No empty object is substituted here, unlike for a new component, since the copy already
        // carries its values. An override that changes just "enabled" is not added to _checked, so
        // CheckInstance applies the rules to that component.
        if (auto fields = entry.find("fields"); fields != entry.end()) {
            if (!ReadFields({component, &*fields, Child(pointer, "fields")})) {
                return false;
            }
            // Puts errors at this override instead of at the instance as a whole, so the message
            // leads to the entry that set the value.
            _checked.push_back({component, pointer});
        }
    }
    return true;
}

} // namespace Engine
