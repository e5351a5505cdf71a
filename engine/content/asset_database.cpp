/*
 * Loads JSON content files into shared assets and builds scenes. Load and the Resolve calls go
 * through LoadNormalized, which looks in the cache by normalized path, reads the document and
 * fills an entry through LoadAssetFile or LoadPrefabFile. References met on the way come back into
 * it, with _loading as the stack that shows cycles and depth. Prefab nodes live in a private
 * template scene, while LoadScene builds straight into the caller's scene and keeps no entry for
 * the scene file. Check and DocumentHolds use the cache for assets and prefabs, but build other
 * scene documents only to discard them.
 */
#include "engine/content/asset_database.h"

#include "engine/content/content_check.h"
#include "engine/content/content_file.h"
#include "engine/content/json_field_reader.h"
#include "engine/content/json_values.h"
#include "engine/content/node_document_builder.h"
#include "engine/content/schema_key.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Engine {

using nlohmann::json;

namespace {

// Prefabs instancing prefabs: deeper chains are treated as malformed (cycles are caught before this).
constexpr size_t kMaxLoadDepth = 32;

std::string Quoted(std::string_view path) {
    return "'" + std::string(path) + "'";
}

// Line and column (1-based) of a byte offset, counting bytes.
std::pair<size_t, size_t> LineAndColumn(const std::string& text, size_t offset) {
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// nlohmann's message without its prefix and position, on one line.
std::string ParseDetail(const std::string& what) {
    std::string detail = what;
    const size_t column = detail.find("column ");
    if (column != std::string::npos) {
        const size_t colon = detail.find(": ", column);
        if (colon != std::string::npos) {
            detail = detail.substr(colon + 2);
        }
    } else if (const size_t bracket = detail.find("] "); bracket != std::string::npos) {
        detail = detail.substr(bracket + 2);
    }
    for (char& c : detail) {
        if (c == '\n' || c == '\r' || c == '\t') {
            c = ' ';
        }
    }
    return detail;
}

// nlohmann quotes the token it stopped at ("last read: '...'", "number overflow parsing '...'"); a token of
// a million characters is cut to a readable one.
std::string CutQuotedToken(std::string detail) {
    constexpr size_t kMaxTokenLength = 40;
    constexpr std::string_view kLastRead = "last read: '";
    size_t open = detail.find(kLastRead);
    // Both branches leave open on the quote itself: the known phrase ends in a quote, hence the
    // minus one. Without the phrase the first quote in the message is taken.
    open = open == std::string::npos ? detail.find('\'') : open + kLastRead.size() - 1;
    // The token may contain quotes of its own, so the end is searched from the back, first as the
    // quote before "; expected " and then as the last quote.
    size_t close = detail.rfind("'; expected ");
    if (close == std::string::npos || close <= open) {
        close = detail.rfind('\'');
    }
    if (open == std::string::npos || close == std::string::npos || close <= open) {
        return detail;
    }
    const std::string token = detail.substr(open + 1, close - open - 1);
    return detail.substr(0, open + 1) + ContentError::Cut(token, kMaxTokenLength) + detail.substr(close);
}

// Asset::Validate's answer at its place in the file: a problem that starts with the field it is about
// ("names: layer 0 is named ...", "ignoredLayerPairs/1/1: unknown layer") lands at that field under
// `fieldsPointer`, any other at `fieldsPointer` itself (the root for an empty one).
ContentError ValidateProblem(const std::string& path, const std::string& fieldsPointer, std::string problem) {
    const size_t colon = problem.find(": ");
    // The prefix counts as a field only if no space or quote comes before the colon. "names: layer
    // 0" has its colon at 5 and its first space at 6, so it lands at "/names" under fieldsPointer;
    // "needs a step: x" has a space at 5, before the colon, and stays whole.
    if (colon != std::string::npos && colon > 0 && problem.find_first_of(" '\"", 0) > colon) {
        std::string pointer = fieldsPointer + "/" + problem.substr(0, colon);
        return {path, std::move(pointer), problem.substr(colon + 2)};
    }
    return {path, fieldsPointer, std::move(problem)};
}

// The asset type's own content rule; the first problem as an error at its field under `fieldsPointer`.
std::optional<ContentError> CheckAsset(const TypeInfo& info, const Asset& asset, const std::string& path,
                                       const std::string& fieldsPointer) {
    // A type without a content rule passes.
    if (!info.checkContent) {
        return std::nullopt;
    }
    ContentCheck check;
    info.checkContent(asset, check);
    if (check.Problems().empty()) {
        return std::nullopt;
    }
    const ContentCheck::Problem& first = check.Problems().front();
    return ContentError{path, fieldsPointer + "/" + first.field, first.text};
}

// A file that is not text at all gets said so, not a syntax error at its first byte.
std::string TextProblem(const std::string& text) {
    if (text.empty()) {
        return "is empty; expected a JSON document";
    }
    // An empty answer means the text may go on to the parser; a NUL anywhere stops it here.
    const size_t nul = text.find('\0');
    if (nul == std::string::npos) {
        return {};
    }
    if (text.find_first_not_of('\0') == std::string::npos) {
        return "is not a text file: all " + std::to_string(text.size()) +
               " bytes are NUL; expected a JSON document";
    }
    const auto [line, column] = LineAndColumn(text, nul);
    return "is not a text file: a NUL byte at line " + std::to_string(line) + ", column " +
           std::to_string(column) + "; expected a JSON document";
}

std::string FileStem(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

} // namespace

AssetDatabase::AssetDatabase(std::filesystem::path root, const TypeRegistry& registry)
    : _root(std::move(root)), _registry(registry) {
    // A scene makes its clock the current one; the template scene never runs, so the clock of the scene
    // being played stays current.
    Clock* current = Time::Current();
    _templates = std::make_unique<Scene>();
    Time::SetCurrent(current);
}

AssetDatabase::~AssetDatabase() {
    // Templates first, so no template component outlives an asset it was given.
    _templates.reset();
    _entries.clear();
}

void AssetDatabase::AddSource(std::string path, std::string text) {
    // The key is normalized the same way as lookups, so "a/../b.json" and "b.json" share one text,
    // and adding a path again replaces its text. An entry that has already been loaded is not
    // touched.
    const auto normalized = NormalizePath(path);
    _sources[normalized ? *normalized : path] = std::move(text);
}

void AssetDatabase::SetErrorSink(ErrorSink sink) {
    _sink = std::move(sink);
}

void AssetDatabase::Report(const ContentError& error) const {
    if (_sink) {
        _sink(error);
    } else {
        Log::Error(error.Text());
    }
}

std::optional<std::string> AssetDatabase::NormalizePath(std::string_view path) {
    if (path.empty() || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    // This works on the text alone, without the disk: "a/./b/../c.json" becomes "a/c.json". The
    // result is the key of _sources, _entries and _dependents, so every lookup has to use this
    // spelling.
    const std::filesystem::path normal = std::filesystem::path(std::string(path)).lexically_normal();
    if (normal.is_absolute() || normal.has_root_path() || normal.empty()) {
        return std::nullopt;
    }
    const std::string text = normal.generic_string();
    // After normalizing, a relative path can keep ".." only at its front, so testing the start is
    // enough to find one that climbs out of the root. A trailing slash names a folder and is
    // refused too.
    if (text == "." || text == ".." || text.starts_with("../") || text.back() == '/') {
        return std::nullopt;
    }
    return text;
}

AssetDatabase::Document AssetDatabase::ReadDocument(const std::string& path) const {
    Document document;
    std::string text;
    // A text given to AddSource wins over a file of the same path on disk, and is held to the same
    // size rule.
    if (auto source = _sources.find(path); source != _sources.end()) {
        if (std::string problem = ContentFile::SizeProblem(source->second.size()); !problem.empty()) {
            document.error = ContentError{path, "", std::move(problem)};
            return document;
        }
        text = source->second;
    } else {
        const std::filesystem::path location = _root / path;
        // NormalizePath saw only the text of the path, so what lies on disk between the root and
        // the file is examined here, before the file is opened.
        if (std::string problem = ContentFile::LinkProblem(_root, location); !problem.empty()) {
            document.error = ContentError{path, "", std::move(problem)};
            return document;
        }
        std::error_code error;
        if (!std::filesystem::is_regular_file(location, error)) {
            // Kept apart from other errors because LoadNormalized makes no entry for a missing
            // file: the fault lies with whoever asked, and a later request looks on disk again.
            document.missing = true;
            document.error = ContentError{path, "", "no such file"};
            return document;
        }
        // Refused by its size on disk, so an oversized file is never read into memory.
        const std::uintmax_t bytes = std::filesystem::file_size(location, error);
        // When it fails, file_size returns the largest possible number; 0 stands in for it so that
        // a failed query is not judged as an enormous file.
        if (std::string problem = ContentFile::SizeProblem(error ? 0 : bytes); !problem.empty()) {
            document.error = ContentError{path, "", std::move(problem)};
            return document;
        }
        // Binary mode keeps the bytes as they are on disk, so the offsets in parse errors and the
        // line count agree.
        std::ifstream file(location, std::ios::binary);
        if (!file) {
            document.error = ContentError{path, "", "cannot be read"};
            return document;
        }
        std::ostringstream contents;
        contents << file.rdbuf();
        text = contents.str();
    }
    if (std::string problem = TextProblem(text); !problem.empty()) {
        document.error = ContentError{path, "", std::move(problem)};
        return document;
    }
    try {
        document.json = json::parse(text);
    } catch (const json::parse_error& error) {
        const auto [line, column] = LineAndColumn(text, error.byte == 0 ? 0 : error.byte - 1);
        std::string detail = ParseDetail(error.what());
        if (!detail.starts_with("syntax error")) {
            detail = "syntax error: " + detail;
        }
        document.error = ContentError{path, "",
                                      "line " + std::to_string(line) + ", column " + std::to_string(column) +
                                          ": " + CutQuotedToken(std::move(detail))};
    } catch (const json::exception& error) {
        // A number too big for a double; nlohmann names the token but not where it is, so find it.
        std::string detail = ParseDetail(error.what());
        const size_t open = detail.find('\'');
        const size_t close = detail.rfind('\'');
        // The comparison fails both when there is no quote (both are npos) and when there is just
        // one (both are the same position); the message then goes out without a place.
        const size_t at =
            open < close ? text.find(detail.substr(open + 1, close - open - 1)) : std::string::npos;
        if (at != std::string::npos) {
            const auto [line, column] = LineAndColumn(text, at);
            detail = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + detail;
        }
        document.error = ContentError{path, "", CutQuotedToken(std::move(detail))};
    }
    // Here exactly one of json and error is set. Callers rely on this: they test error first and
    // then dereference json without another check.
    return document;
}

ContentError AssetDatabase::RootKeyProblem(const std::string& path, const json& document) {
    // An object with neither key: the first key it has is the one at fault, or the missing "type".
    for (auto it = document.begin(); it != document.end(); ++it) {
        // nlohmann::json keeps object keys sorted, so the key blamed is the first by name, not by
        // place in the file: of "zeta" and "alpha" it is "alpha". The schema key is allowed and
        // skipped.
        if (it.key() != kSchemaKey) {
            std::string pointer;
            JsonValues::AppendPointerToken(pointer, it.key());
            return {path, pointer, "unknown key '" + it.key() + "'; " + KindProblem()};
        }
    }
    return {path, "/type", "missing; " + KindProblem()};
}

std::string AssetDatabase::KindProblem() {
    return "expected an asset {\"type\": ..., \"fields\": {...}} or a prefab or scene {\"nodes\": [...]}";
}

AssetDatabase::Outcome AssetDatabase::LoadNormalized(const std::string& path) {
    // The file on top of the stack is the one asking. The link is recorded before the cache is
    // consulted, so a file that was already loaded still learns of each new dependent.
    if (!_loading.empty() && _loading.back() != path) {
        _dependents[path].insert(_loading.back());
    }
    if (auto it = _entries.find(path); it != _entries.end()) {
        Entry& entry = it->second;
        // An entry still loading means the request came from something it refers to itself. If a
        // refers to b and b to a, the stack is a, b and the text reads "reference cycle: a -> b ->
        // a".
        if (entry.loading) {
            std::string cycle = "reference cycle: ";
            auto start = std::find(_loading.begin(), _loading.end(), path);
            for (auto step = start; step != _loading.end(); ++step) {
                cycle += *step + " -> ";
            }
            // An outcome carries two texts: the first is for a field that refers to this path and
            // so names the file, the second for an error already placed at the path itself.
            return {nullptr, cycle + path, cycle + path};
        }
        if (entry.asset) {
            return {entry.asset.get(), {}, {}};
        }
        // A failed file keeps its entry, so it is neither read nor reported again; later requests
        // only learn that it did not load.
        return {nullptr, Quoted(path) + " did not load", "did not load"};
    }
    // Tested after the cache, so files already loaded can be used at any depth. With 32 files on
    // the stack a 33rd is refused, and as no entry is made, it can still load later from a shorter
    // chain.
    if (_loading.size() >= kMaxLoadDepth) {
        const std::string problem = "prefabs and assets refer to each other more than " +
                                    std::to_string(kMaxLoadDepth) + " levels deep";
        return {nullptr, problem, problem};
    }
    Document document = ReadDocument(path);
    if (document.missing) {
        return {nullptr, "no file " + Quoted(path), "no such file"};
    }
    // A scene document is a valid file, just not an asset: the referring field is at fault.
    if (document.json && document.json->is_object() && document.json->contains("nodes") &&
        !document.json->contains("type")) {
        const json& nodes = (*document.json)["nodes"];
        // No root or several roots make a scene. A "nodes" that is not an array goes on to
        // LoadPrefabFile, so that the file itself gets the error.
        if (nodes.is_array() && nodes.size() != 1) {
            const std::string problem =
                "is a scene with " + std::to_string(nodes.size()) + " root nodes, not a prefab";
            return {nullptr, Quoted(path) + " " + problem, problem};
        }
    }

    // This reference is used again after nested loads have added entries of their own, so the
    // container must keep references to its elements valid while it grows.
    Entry& entry = _entries[path];
    entry.loading = true;
    _loading.push_back(path);
    if (document.error) {
        entry.error = document.error;
    } else if (!document.json->is_object()) {
        entry.error = ContentError{
            path, "", "the document is " + JsonValues::Describe(*document.json) + "; " + KindProblem()};
    } else if (document.json->contains("type")) {
        LoadAssetFile(path, *document.json, entry);
    } else if (document.json->contains("nodes")) {
        LoadPrefabFile(path, *document.json, entry);
    } else {
        entry.error = RootKeyProblem(path, *document.json);
    }
    // The loaders put their failures in the entry and return normally, so the stack and the flag
    // are always restored together before the result is judged.
    _loading.pop_back();
    entry.loading = false;
    if (entry.error) {
        entry.asset.reset();
        // The one place where a file's own failure is reported. Load and Check look for the stored
        // error and then stay silent.
        Report(*entry.error);
        return {nullptr, Quoted(path) + " did not load", "did not load"};
    }
    return {entry.asset.get(), {}, {}};
}

void AssetDatabase::LoadAssetFile(const std::string& path, const json& document, Entry& entry) {
    const auto typeKey = document.find("type");
    const TypeInfo* ownFormat = typeKey != document.end() && typeKey->is_string()
                                    ? _registry.Find(typeKey->get_ref<const std::string&>())
                                    : nullptr;
    // A type with its own reader takes the whole document, so this comes before the check that
    // allows only "type" and "fields". Its problems are placed from the root, not under "/fields".
    if (ownFormat && ownFormat->IsAsset() && ownFormat->readDocument) {
        std::unique_ptr<Asset> asset = ownFormat->createAsset();
        asset->SetName(FileStem(path));
        asset->SetPath(path);
        // The path is filled in beforehand, so a reader that fails without giving details still
        // names the file.
        ContentError error{path, "", ""};
        if (!ownFormat->readDocument(*asset, document, path, *this, error)) {
            entry.error = std::move(error);
            return;
        }
        if (std::string problem = asset->Validate(); !problem.empty()) {
            entry.error = ValidateProblem(path, "", std::move(problem));
            return;
        }
        if (auto problem = CheckAsset(*ownFormat, *asset, path, "")) {
            entry.error = std::move(problem);
            return;
        }
        entry.asset = std::move(asset);
        return;
    }
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it.key() != "type" && it.key() != "fields" && it.key() != kSchemaKey) {
            std::string pointer;
            JsonValues::AppendPointerToken(pointer, it.key());
            entry.error = ContentError{
                path, pointer, "unknown key '" + it.key() + "' (an asset has \"type\" and \"fields\")"};
            return;
        }
    }
    // The document is const, and operator[] on a const object must not be given an absent key; the
    // caller has already made sure that "type" exists.
    const json& type = document["type"];
    if (!type.is_string()) {
        entry.error =
            ContentError{path, "/type", "expected an asset type name, got " + JsonValues::Describe(type)};
        return;
    }
    const std::string& typeName = type.get_ref<const std::string&>();
    const TypeInfo* info = _registry.Find(typeName);
    if (!info) {
        entry.error = ContentError{path, "/type", "unknown asset type '" + typeName + "'"};
        return;
    }
    // The registry holds component types as well, so a known name is not yet proof of an asset.
    if (!info->IsAsset()) {
        entry.error = ContentError{path, "/type", "'" + typeName + "' is not an asset type"};
        return;
    }
    std::unique_ptr<Asset> asset = info->createAsset();
    asset->SetName(FileStem(path));
    asset->SetPath(path);
    // "fields" may be left out: the asset then keeps its default values, but still has to pass
    // both checks below.
    if (auto fields = document.find("fields"); fields != document.end()) {
        // The database goes along in the context, so that a field naming another asset can have it
        // loaded while this one is still on the stack.
        const ReadContext context{path, &_registry, this, nullptr};
        JsonFieldReader reader(context);
        if (!reader.Read(*fields, "/fields", typeName, *asset)) {
            entry.error = reader.Error();
            return;
        }
    }
    // Both checks need the fields filled in. The asset moves into the entry only after them, so a
    // refused one is destroyed on return.
    if (std::string problem = asset->Validate(); !problem.empty()) {
        entry.error = ValidateProblem(path, "/fields", std::move(problem));
        return;
    }
    if (auto problem = CheckAsset(*info, *asset, path, "/fields")) {
        entry.error = std::move(problem);
        return;
    }
    entry.asset = std::move(asset);
}

void AssetDatabase::LoadPrefabFile(const std::string& path, const json& document, Entry& entry) {
    NodeDocumentBuilder builder(*this, path);
    // Built without a parent, so each root stands at the top of the template scene. PrefabOf
    // relies on that when it climbs to the root.
    if (!builder.Build(document, *_templates, nullptr)) {
        entry.error = builder.Error();
        return;
    }
    if (builder.Roots().size() != 1) {
        // Only reached for malformed "nodes" (a scene document is turned away before loading).
        for (Node* root : builder.Roots()) {
            _templates->DiscardBuild(root);
        }
        entry.error = ContentError{path, "/nodes", "a prefab has exactly one root node"};
        return;
    }
    auto prefab = std::make_unique<Prefab>(builder.Roots().front(), _registry);
    prefab->SetName(FileStem(path));
    prefab->SetPath(path);
    // Lets PrefabOf get from a template's root back to its prefab. The pointer stays good after
    // the move below, which hands over ownership without moving the object.
    _prefabsByRoot[builder.Roots().front()] = prefab.get();
    entry.asset = std::move(prefab);
}

Asset* AssetDatabase::Load(std::string_view path) {
    const auto normalized = NormalizePath(path);
    if (!normalized) {
        Report({std::string(path), "", "not a path inside the content folder"});
        return nullptr;
    }
    Outcome outcome = LoadNormalized(*normalized);
    // A file that failed on its own was reported when it failed; what is left concerns this request.
    if (!outcome.asset && !ErrorOf(*normalized)) {
        Report({*normalized, "", outcome.ownProblem});
    }
    return outcome.asset;
}

Asset* AssetDatabase::ResolveAsset(std::string_view path, std::string& problem) {
    const auto normalized = NormalizePath(path);
    if (!normalized) {
        problem = Quoted(path) + " is not a path inside the content folder";
        return nullptr;
    }
    Outcome outcome = LoadNormalized(*normalized);
    // Nothing is reported for the request itself: the text goes to the caller, who knows which
    // field made the reference. It is empty on success.
    problem = std::move(outcome.problem);
    return outcome.asset;
}

Prefab* AssetDatabase::ResolvePrefab(std::string_view path, std::string& problem) {
    Asset* asset = ResolveAsset(path, problem);
    if (!asset) {
        return nullptr;
    }
    auto* prefab = dynamic_cast<Prefab*>(asset);
    if (!prefab) {
        // typeid on the dereferenced pointer gives the asset's actual type, so the message can
        // name what the file really holds.
        const TypeInfo* info = _registry.FindByType(typeid(*asset));
        problem =
            Quoted(path) + " is of type " + (info ? info->name : std::string("asset")) + ", not a prefab";
        return nullptr;
    }
    // The prefab object can outlast its template nodes, so a cached prefab is tested on each
    // request.
    if (!prefab->Root()) {
        problem = Quoted(path) + " has lost its template";
        return nullptr;
    }
    return prefab;
}

const Prefab* AssetDatabase::PrefabOf(const Node& node) const {
    // Only template nodes can be traced to a prefab; a node in any other scene, instances
    // included, gives null.
    if (&node.GetScene() != _templates.get()) {
        return nullptr;
    }
    const Node* root = &node;
    while (root->Parent()) {
        root = root->Parent();
    }
    auto it = _prefabsByRoot.find(root);
    return it == _prefabsByRoot.end() ? nullptr : it->second;
}

const ContentError* AssetDatabase::ErrorOf(std::string_view path) const {
    const auto normalized = NormalizePath(path);
    if (!normalized) {
        return nullptr;
    }
    auto it = _entries.find(*normalized);
    // Null covers several cases: a path never loaded, one that loaded well, and one whose request
    // failed without an entry.
    return it != _entries.end() && it->second.error ? &*it->second.error : nullptr;
}

Node* AssetDatabase::Instantiate(std::string_view prefabPath, Scene& scene, Node* parent) {
    Prefab* prefab = LoadPrefab(prefabPath);
    return prefab ? prefab->Instantiate(scene, parent) : nullptr;
}

Node* AssetDatabase::Instantiate(std::string_view prefabPath, Scene& scene, Node* parent,
                                 const Vec3& position, const Quat& rotation) {
    Prefab* prefab = LoadPrefab(prefabPath);
    return prefab ? prefab->Instantiate(scene, parent, position, rotation) : nullptr;
}

bool AssetDatabase::LoadScene(std::string_view path, Scene& scene, Node* parent, std::vector<Node*>* roots) {
    const auto normalized = NormalizePath(path);
    if (!normalized) {
        Report({std::string(path), "", "not a path inside the content folder"});
        return false;
    }
    // The scene file is read afresh and built into new nodes on every call; only the assets and
    // prefabs it refers to can come from the cache.
    Document document = ReadDocument(*normalized);
    if (document.error) {
        Report(*document.error);
        return false;
    }
    if (!document.json->is_object()) {
        Report({*normalized, "",
                "the document is " + JsonValues::Describe(*document.json) +
                    "; expected a scene {\"nodes\": [...]}"});
        return false;
    }
    // A document with a single root is accepted here too, although Load would make a prefab of it.
    if (!document.json->contains("nodes")) {
        Report({*normalized, "/nodes", "missing; expected a scene {\"nodes\": [...]}"});
        return false;
    }
    NodeDocumentBuilder builder(*this, *normalized);
    if (!builder.Build(*document.json, scene, parent)) {
        Report(builder.Error());
        return false;
    }
    // Completed only once the whole document has been built, so a failed build never gets this far
    // and leaves the caller's roots list unchanged.
    for (Node* root : builder.Roots()) {
        scene.CompleteBuild(root);
    }
    if (roots) {
        *roots = builder.Roots();
    }
    return true;
}

std::optional<bool> AssetDatabase::DocumentHolds(std::string_view path, const TypeInfo& type) {
    const auto holds = [&](const Node& root) {
        for (const Component* component : root.GetComponentsInChildren<Component>(true)) {
            // Compares the exact type: a component of a class derived from it does not count.
            if (typeid(*component) == *type.type) {
                return true;
            }
        }
        return false;
    };
    const auto normalized = NormalizePath(path);
    if (!normalized) {
        return std::nullopt;
    }
    Document document = ReadDocument(*normalized);
    if (document.error) {
        // No value means the question could not be answered, while false means the document was
        // read and lacks the type.
        return std::nullopt;
    }
    const json& json = *document.json;
    // The same test by which LoadNormalized turns scenes away. A document with one root goes
    // through the cache as a prefab instead.
    const bool scene = json.is_object() && json.contains("nodes") && !json.contains("type") &&
                       json["nodes"].is_array() && json["nodes"].size() != 1;
    if (!scene) {
        Outcome outcome = LoadNormalized(*normalized);
        // The cast of a null asset is simply null, so it may stand before the test for failure.
        const auto* prefab = dynamic_cast<const Prefab*>(outcome.asset);
        if (!outcome.asset) {
            return std::nullopt;
        }
        return prefab && prefab->Root() && holds(*prefab->Root());
    }
    NodeDocumentBuilder builder(*this, *normalized);
    if (!builder.Build(json, *_templates, nullptr)) {
        return std::nullopt;
    }
    bool found = false;
    for (Node* root : builder.Roots()) {
        // Once found, further roots are not searched, but the loop still runs to the end because
        // each root must be discarded from the template scene.
        found = found || holds(*root);
        _templates->DiscardBuild(root);
    }
    return found;
}

std::optional<ContentError> AssetDatabase::Check(std::string_view path) {
    const auto normalized = NormalizePath(path);
    if (!normalized) {
        ContentError error{std::string(path), "", "not a path inside the content folder"};
        Report(error);
        return error;
    }
    Document document = ReadDocument(*normalized);
    if (document.error) {
        Report(*document.error);
        return document.error;
    }
    const json& json = *document.json;
    const bool scene = json.is_object() && json.contains("nodes") && !json.contains("type") &&
                       json["nodes"].is_array() && json["nodes"].size() != 1;
    if (!scene) {
        // Checking an asset or prefab really loads it, so it stays cached for later use.
        Outcome outcome = LoadNormalized(*normalized);
        if (outcome.asset) {
            return std::nullopt;
        }
        if (const ContentError* error = ErrorOf(*normalized)) {
            return *error; // reported when it failed
        }
        ContentError error{*normalized, "", outcome.ownProblem};
        Report(error);
        return error;
    }
    NodeDocumentBuilder builder(*this, *normalized);
    if (!builder.Build(json, *_templates, nullptr)) {
        Report(builder.Error());
        return builder.Error();
    }
    // The roots served only to prove that the document builds. They are discarded without
    // CompleteBuild, so the template scene does not fill up with checked scenes.
    for (Node* root : builder.Roots()) {
        _templates->DiscardBuild(root);
    }
    return std::nullopt;
}

} // namespace Engine
