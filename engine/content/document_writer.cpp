/*
 * Turns live nodes or an asset back into content JSON. Nodes are written recursively, each with
 * its components and then its children, and a JsonFieldWriter produces the fields of each
 * component or asset. A WriteContext carries the registry, the document's scope and the asset
 * database down to the field writers. Problems do not stop the writing: they are added to the
 * caller's list, and what can be written still is.
 */
#include "engine/content/document_writer.h"

#include "engine/content/document_scope.h"
#include "engine/content/json_field_writer.h"
#include "engine/content/json_values.h"
#include "engine/content/type_name.h"
#include "engine/content/type_registry.h"
#include "engine/scene/layers.h"

namespace Engine {

using nlohmann::json;

namespace {

// The list is optional; with null the problems are dropped and the output is the same.
void AddProblems(std::vector<std::string>* problems, const std::string& where,
                 const std::vector<std::string>& found) {
    if (!problems) {
        return;
    }
    for (const std::string& problem : found) {
        problems->push_back(where + ": " + problem);
    }
}

// Values equal to a default, such as the tag "Untagged", layer 0 or a scale of one, are left out,
// so a plain node comes out as just its name.
json WriteNode(const Node& node, const WriteContext& context, std::vector<std::string>* problems) {
    json out = json::object();
    out["name"] = node.Name();
    if (node.Tag() != "Untagged") {
        out["tag"] = node.Tag();
    }
    if (node.Layer() != 0) {
        const std::string& layerName = Layers::Name(node.Layer());
        // A layer without a name is written as its number; the node schema takes either form.
        out["layer"] = layerName.empty() ? json(node.Layer()) : json(layerName);
    }
    if (!node.ActiveSelf()) {
        out["active"] = false;
    }
    if (node.LocalPosition() != Vec3::Zero()) {
        out["position"] = JsonValues::Write(node.LocalPosition());
    }
    const Quat& rotation = node.LocalRotation();
    // w needs no test: in a unit quaternion with x, y and z at zero it is 1 or -1, and both mean
    // no rotation.
    if (!(rotation.x == 0 && rotation.y == 0 && rotation.z == 0)) {
        out["rotation"] = JsonValues::Write(rotation);
    }
    if (node.LocalScale() != Vec3::One()) {
        out["scale"] = JsonValues::Write(node.LocalScale());
    }
    json components = json::array();
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
        const Component* component = node.ComponentAt(i);
        // Components being destroyed, like such children below, are left out so that loading the
        // document does not bring them back.
        if (component->IsDestroying()) {
            continue;
        }
        const TypeInfo* info = context.registry->FindByType(typeid(*component));
        if (!info) {
            if (problems) {
                problems->push_back(node.Path() + ": " + DemangledName(typeid(*component)) +
                                    " is not registered");
            }
            // Without a registered name there is nothing to put in "type", so this component is
            // dropped while the rest of the node is written.
            continue;
        }
        // A new writer for each component keeps its problem list separate, so each problem is
        // labelled with the right node path and type.
        JsonFieldWriter writer(context);
        json entry{{"type", info->name}};
        if (!component->Enabled()) {
            entry["enabled"] = false;
        }
        entry["fields"] = writer.Write(*component);
        AddProblems(problems, node.Path() + " " + info->name, writer.Problems());
        components.push_back(std::move(entry));
    }
    if (!components.empty()) {
        out["components"] = std::move(components);
    }
    json children = json::array();
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        if (!node.Child(i)->IsDestroying()) {
            children.push_back(WriteNode(*node.Child(i), context, problems));
        }
    }
    if (!children.empty()) {
        out["children"] = std::move(children);
    }
    return out;
}

} // namespace

json WriteNodeDocument(const std::vector<Node*>& roots, const TypeRegistry& registry,
                       const AssetDatabase* assets, std::vector<std::string>* problems) {
    // The context holds a pointer to this scope, so the scope must live until the last node is
    // written. The roots must not be null, as they are dereferenced below.
    const DocumentScope scope(roots);
    const WriteContext context{&registry, &scope, assets};
    json nodes = json::array();
    for (const Node* root : roots) {
        nodes.push_back(WriteNode(*root, context, problems));
    }
    return json{{"nodes", std::move(nodes)}};
}

json WriteAssetDocument(const Asset& asset, const TypeRegistry& registry, const AssetDatabase* assets,
                        std::vector<std::string>* problems) {
    const TypeInfo* info = registry.FindByType(typeid(asset));
    if (!info) {
        if (problems) {
            problems->push_back(asset.Path() + ": " + DemangledName(typeid(asset)) + " is not registered");
        }
        // An unregistered asset yields a JSON null rather than a document, which callers must
        // check for before saving.
        return nullptr;
    }
    // The scope is null because an asset document has no nodes of its own for a reference path to
    // start from.
    const WriteContext context{&registry, nullptr, assets};
    JsonFieldWriter writer(context);
    json fields = writer.Write(asset);
    AddProblems(problems, asset.Path(), writer.Problems());
    return json{{"type", info->name}, {"fields", std::move(fields)}};
}

} // namespace Engine
