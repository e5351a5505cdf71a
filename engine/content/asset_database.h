#pragma once

#include "engine/content/asset.h"
#include "engine/content/content_error.h"
#include "engine/content/prefab.h"
#include "engine/content/type_registry.h"
#include "engine/core/quat.h"
#include "engine/core/vector3.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Node;
class Scene;

// The designer data of a run. Content files live under one root folder and are named by their path
// relative to it ("settings/fog_forest.json"). Every asset file is loaded once, on first use, and shared by
// reference until the database goes; prefab files become templates in the database's own template scene,
// where nothing runs, and are instanced by copying.
//
// File formats (JSON):
//   asset:   {"type": "FogSettings", "fields": {"start": 10, "end": 40}}
//            (an asset type with a format of its own, TypeInfo::readDocument, reads the whole document:
//            {"type": "AnimatorGraph", "parameters": [...], "layers": [...]})
//   prefab:  {"nodes": [ one node ]}          scene: {"nodes": [ any number of root nodes ]}
//   node:    {"name": "Tree", "tag": "Obstacle", "layer": "Obstacle", "active": true,
//             "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//             "components": [{"type": "Health", "enabled": true, "fields": {"max": 10}}],
//             "children": [ nodes ]}
//   instance of another prefab (name, tag, layer, active and placement optional, overriding the
//   template's; components and children are added; overrides change fields of the copied components):
//            {"prefab": "prefabs/tree.json", "name": "Tree (2)", "position": [4, 0, 12],
//             "overrides": [{"node": "Crown", "type": "Health", "index": 0, "enabled": true,
//                            "fields": {"max": 20}}]}
//
// Designer fields hold references as: a node or component by its path in the same document
// ("Level/Lane1/Tree", first segment a root's name); a prefab's template (root, or a node inside it) by
// {"prefab": "prefabs/tree.json", "node": "Crown"}; an asset by its file path ("settings/fog.json").
// Owned polymorphic objects are {"type": "WaitState", "fields": {...}}.
//
// A failed load reports one ContentError (file, JSON pointer, problem) through the error sink (the log by
// default) and leaves nothing behind: a prefab or scene that fails to build is removed at once. Nothing is
// read through a symbolic link that leads out of the root, nor from a file over ContentFile::MaxBytes.
class AssetDatabase {
public:
    explicit AssetDatabase(std::filesystem::path root, const TypeRegistry& registry = TypeRegistry::Shared());
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // An in-memory file that takes precedence over the disk (tests, tools, the fuzzer). Add sources
    // before the file is first loaded.
    void AddSource(std::string path, std::string text);

    // The asset of a file (a prefab file gives its Prefab), loaded on first use; null after a reported
    // error.
    Asset* Load(std::string_view path);
    template <typename T> T* Load(std::string_view path);
    Prefab* LoadPrefab(std::string_view path) { return Load<Prefab>(path); }

    // A live copy of a prefab's template (see Prefab::Instantiate); null after a reported error.
    Node* Instantiate(std::string_view prefabPath, Scene& scene, Node* parent = nullptr);
    Node* Instantiate(std::string_view prefabPath, Scene& scene, Node* parent, const Vec3& position,
                      const Quat& rotation);

    // Builds a scene document's roots into the scene (under `parent` when given) and completes them in
    // order, so OnCreate runs after every field of every node is set. False after a reported error, with
    // nothing added. Scene documents are not cached: each call builds anew.
    bool LoadScene(std::string_view path, Scene& scene, Node* parent = nullptr,
                   std::vector<Node*>* roots = nullptr);

    // Checks one file the way `lumberlane validate` does: assets and prefabs are loaded (and stay
    // loaded); a scene document is built in the template scene and discarded. Reports and returns the
    // file's problem, or nullopt.
    std::optional<ContentError> Check(std::string_view path);

    // Whether the document at the path (a scene built in the template scene and discarded, or a prefab's
    // template) holds a component of the type; nullopt when the document does not load (reported).
    std::optional<bool> DocumentHolds(std::string_view path, const TypeInfo& type);

    // The reported problem of a file that failed to load, or null.
    const ContentError* ErrorOf(std::string_view path) const;
    // True once the file has been asked for (loaded or failed): a change to it matters to this run.
    bool IsKnown(std::string_view path) const;

    // What a Reload did. On an error nothing changed: every file keeps what it had.
    struct ReloadResult {
        // Assets whose fields were read anew onto the same object (everything holding it sees the change).
        std::vector<std::string> inPlace;
        // Files built anew: prefabs (and the prefabs that instance them, which copied their nodes) and
        // assets of a format of their own. References to the old objects now point at the new ones.
        std::vector<std::string> rebuilt;
        std::optional<ContentError> error;
    };
    // Reads a changed file again. A plain asset is updated in place; a prefab or an asset with its own
    // format is rebuilt, together with every prefab that instanced it, and references to the old objects
    // in the database, its templates and `liveScenes` are moved to the new ones (same node path, same
    // component type and index), so nothing half-loaded is ever used. A file nothing has asked for is
    // left alone (an empty result).
    ReloadResult Reload(std::string_view path, std::span<Scene* const> liveScenes = {});

    using ErrorSink = std::function<void(const ContentError&)>;
    // Where problems go; an empty sink restores the default (Log::Error with ContentError::Text()).
    void SetErrorSink(ErrorSink sink);

    // For readers of references: the asset or prefab at a path, loading it if needed; null with the
    // problem to report at the referring field ("'settings/fog.json' did not load", "no file 'x.json'").
    Asset* ResolveAsset(std::string_view path, std::string& problem);
    Prefab* ResolvePrefab(std::string_view path, std::string& problem);
    // For writers: the prefab whose template holds the node, or null.
    const Prefab* PrefabOf(const Node& node) const;

    const TypeRegistry& Registry() const { return _registry; }
    const std::filesystem::path& Root() const { return _root; }
    // The scene holding the prefab templates. It is never ticked and nothing in it runs.
    Scene& Templates() { return *_templates; }

    // "a/./b.json" -> "a/b.json"; nullopt for empty or absolute paths and paths that leave the root.
    static std::optional<std::string> NormalizePath(std::string_view path);

private:
    struct Entry {
        std::unique_ptr<Asset> asset;
        std::optional<ContentError> error;
        bool loading = false;
    };
    struct Outcome {
        Asset* asset = nullptr;
        std::string problem;    // for the referring field when there is no asset
        std::string ownProblem; // for a direct request of the path
    };
    struct Document {
        std::optional<nlohmann::json> json;
        std::optional<ContentError> error;
        bool missing = false;
    };

    Outcome LoadNormalized(const std::string& path);
    Document ReadDocument(const std::string& path) const;
    void LoadAssetFile(const std::string& path, const nlohmann::json& json, Entry& entry);
    void LoadPrefabFile(const std::string& path, const nlohmann::json& json, Entry& entry);
    void Report(const ContentError& error) const;
    static std::string KindProblem();
    bool ReloadInPlace(const std::string& path, Entry& entry, ReloadResult& result);
    void ReloadRebuilding(const std::string& path, std::span<Scene* const> liveScenes, ReloadResult& result);
    std::vector<std::string> RebuildClosure(const std::string& path) const;
    void DropEntry(Entry& entry);
    static ContentError RootKeyProblem(const std::string& path, const nlohmann::json& document);

    std::filesystem::path _root;
    const TypeRegistry& _registry;
    ErrorSink _sink;
    std::map<std::string, std::string, std::less<>> _sources;
    std::map<std::string, Entry, std::less<>> _entries;
    std::vector<std::string> _loading;
    std::map<const Node*, const Prefab*> _prefabsByRoot;
    // For each file, the files that asked for it while they loaded (prefabs instancing it, assets and
    // prefabs referring to it), so a reload knows what copied it.
    std::map<std::string, std::set<std::string>, std::less<>> _dependents;
    std::unique_ptr<Scene> _templates;
};

template <typename T> T* AssetDatabase::Load(std::string_view path) {
    Asset* asset = Load(path);
    if (!asset) {
        return nullptr;
    }
    if (T* typed = dynamic_cast<T*>(asset)) {
        return typed;
    }
    const TypeInfo* have = _registry.FindByType(typeid(*asset));
    const TypeInfo* want = _registry.FindByType(typeid(T));
    const auto label = [](const TypeInfo* info, const std::type_info& type) {
        return type == typeid(Prefab) ? std::string("prefab") : info ? info->name : std::string(type.name());
    };
    Report(
        {asset->Path(), "", "is of type " + label(have, typeid(*asset)) + ", not " + label(want, typeid(T))});
    return nullptr;
}

} // namespace Engine
