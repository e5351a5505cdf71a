// Reading changed content files again while the game runs (the window's live reload).

#include "engine/content/asset_database.h"
#include "engine/content/field_copier.h"
#include "engine/content/reference_remapper.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <deque>
#include <typeindex>

namespace Engine {

namespace {

// Pairs each node and component of an old template with the one at the same place in the new template:
// children by name (the n-th child of a name with the n-th of that name), components by type and index
// among the node's components of that type. What has no counterpart is not paired.
void PairTemplates(Node& old, Node& fresh, std::map<Object*, Object*>& pairs) {
    pairs[&old] = &fresh;
    std::map<std::type_index, size_t> seen;
    for (size_t i = 0; i < old.ComponentCount(); ++i) {
        Component* component = old.ComponentAt(i);
        const std::type_index type(typeid(*component));
        size_t wanted = seen[type]++;
        for (size_t j = 0; j < fresh.ComponentCount(); ++j) {
            Component* candidate = fresh.ComponentAt(j);
            if (std::type_index(typeid(*candidate)) == type && wanted-- == 0) {
                pairs[component] = candidate;
                break;
            }
        }
    }
    std::map<std::string, size_t, std::less<>> names;
    for (size_t i = 0; i < old.ChildCount(); ++i) {
        Node* child = old.Child(i);
        size_t wanted = names[child->Name()]++;
        for (size_t j = 0; j < fresh.ChildCount(); ++j) {
            Node* candidate = fresh.Child(j);
            if (candidate->Name() == child->Name() && wanted-- == 0) {
                PairTemplates(*child, *candidate, pairs);
                break;
            }
        }
    }
}

} // namespace

bool AssetDatabase::IsKnown(std::string_view path) const {
    const auto normalized = NormalizePath(path);
    return normalized && _entries.contains(*normalized);
}

AssetDatabase::ReloadResult AssetDatabase::Reload(std::string_view path, std::span<Scene* const> liveScenes) {
    ReloadResult result;
    const auto normalized = NormalizePath(path);
    if (!normalized) {
        return result;
    }
    auto it = _entries.find(*normalized);
    if (it == _entries.end() || it->second.loading) {
        return result;
    }
    Entry& entry = it->second;
    const TypeInfo* info = entry.asset ? _registry.FindByType(typeid(*entry.asset)) : nullptr;
    const bool plainAsset =
        entry.asset && !dynamic_cast<Prefab*>(entry.asset.get()) && info && !info->readDocument;
    if (plainAsset) {
        ReloadInPlace(*normalized, entry, result);
    } else {
        ReloadRebuilding(*normalized, liveScenes, result);
    }
    return result;
}

bool AssetDatabase::ReloadInPlace(const std::string& path, Entry& entry, ReloadResult& result) {
    Document document = ReadDocument(path);
    Entry fresh;
    if (document.error) {
        fresh.error = document.error;
    } else if (!document.json->is_object() || !document.json->contains("type")) {
        fresh.error = ContentError{path, "", "is no longer an asset {\"type\": ..., \"fields\": {...}}"};
    } else {
        // References to other files resolve to what is loaded now, so the updated asset shares them.
        _loading.push_back(path);
        entry.loading = true;
        LoadAssetFile(path, *document.json, fresh);
        entry.loading = false;
        _loading.pop_back();
        if (fresh.asset && typeid(*fresh.asset) != typeid(*entry.asset)) {
            const TypeInfo* info = _registry.FindByType(typeid(*fresh.asset));
            fresh.error = ContentError{path, "/type",
                                       "changed its type to " + (info ? info->name : std::string("another")) +
                                           "; restart to load it"};
        }
    }
    if (!fresh.error) {
        FieldCopier copier(_registry);
        if (!copier.Copy<Asset>(*fresh.asset, *entry.asset)) {
            fresh.error = ContentError{path, "", copier.Problem()};
        }
    }
    if (fresh.error) {
        Report(*fresh.error);
        result.error = std::move(fresh.error);
        return false;
    }
    result.inPlace.push_back(path);
    return true;
}

// The file and, transitively, every prefab that asked for it (it copied the file's nodes) and every file
// that failed while asking for it (it may load now). Assets that only refer to a rebuilt file keep their
// object: their references are moved instead.
std::vector<std::string> AssetDatabase::RebuildClosure(const std::string& path) const {
    std::vector<std::string> closure{path};
    std::deque<std::string> pending{path};
    while (!pending.empty()) {
        const std::string current = pending.front();
        pending.pop_front();
        auto users = _dependents.find(current);
        if (users == _dependents.end()) {
            continue;
        }
        for (const std::string& user : users->second) {
            auto entry = _entries.find(user);
            if (entry == _entries.end() || std::find(closure.begin(), closure.end(), user) != closure.end()) {
                continue;
            }
            const bool copies = dynamic_cast<Prefab*>(entry->second.asset.get()) != nullptr;
            if (copies || !entry->second.asset) {
                closure.push_back(user);
                pending.push_back(user);
            }
        }
    }
    return closure;
}

void AssetDatabase::DropEntry(Entry& entry) {
    if (auto* prefab = dynamic_cast<Prefab*>(entry.asset.get())) {
        if (Node* root = prefab->Root()) {
            _prefabsByRoot.erase(root);
            _templates->Destroy(root);
        }
    }
    entry.asset.reset();
}

void AssetDatabase::ReloadRebuilding(const std::string& path, std::span<Scene* const> liveScenes,
                                     ReloadResult& result) {
    const std::vector<std::string> closure = RebuildClosure(path);
    // The old entries step aside while the new ones load, so the new ones ask for each other.
    std::vector<std::pair<std::string, Entry>> saved;
    for (const std::string& file : closure) {
        if (auto node = _entries.extract(file)) {
            saved.emplace_back(file, std::move(node.mapped()));
        }
    }
    for (const std::string& file : closure) {
        Outcome outcome = LoadNormalized(file);
        if (!outcome.asset) {
            const ContentError* error = ErrorOf(file);
            result.error = error ? *error : ContentError{file, "", outcome.ownProblem};
            if (!error) {
                Report(*result.error);
            }
            break;
        }
    }
    if (result.error) {
        for (const std::string& file : closure) {
            if (auto node = _entries.extract(file)) {
                DropEntry(node.mapped());
            }
        }
        for (auto& [file, entry] : saved) {
            _entries.insert_or_assign(file, std::move(entry));
        }
        _templates->FlushDestroyed();
        return;
    }

    std::map<Object*, Object*> replacements;
    for (auto& [file, entry] : saved) {
        Asset* fresh = _entries.find(file)->second.asset.get();
        if (!entry.asset) {
            continue;
        }
        replacements[entry.asset.get()] = fresh;
        auto* oldPrefab = dynamic_cast<Prefab*>(entry.asset.get());
        auto* newPrefab = dynamic_cast<Prefab*>(fresh);
        if (oldPrefab && newPrefab && oldPrefab->Root() && newPrefab->Root()) {
            PairTemplates(*oldPrefab->Root(), *newPrefab->Root(), replacements);
        }
    }
    ReferenceRemapper remapper(replacements);
    for (auto& [file, entry] : _entries) {
        if (entry.asset) {
            entry.asset->Reflect(remapper);
        }
    }
    for (Node* root : _templates->Roots()) {
        remapper.RemapTree(*root);
    }
    for (Scene* scene : liveScenes) {
        for (Node* root : scene->Roots()) {
            remapper.RemapTree(*root);
        }
    }
    for (auto& [file, entry] : saved) {
        DropEntry(entry);
    }
    _templates->FlushDestroyed();
    result.rebuilt = closure;
}

} // namespace Engine
