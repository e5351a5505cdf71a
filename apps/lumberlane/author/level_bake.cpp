/*
 * Makes navigation bake files from level templates by copying each template into a temporary scene
 * and baking the surface on the copy's root. BakeLevels returns texts with a flag telling whether
 * the disk already matches and leaves writing to its caller, while WriteBakes writes its results
 * itself. Both read templates from disk through a database of their own, so a template must be
 * written, and the bake file it names must exist, before they run.
 */
#include "apps/lumberlane/author/level_bake.h"

#include "apps/lumberlane/author/content_layer_names.h"

#include "engine/content/asset_database.h"
#include "engine/content/prefab.h"
#include "engine/content/tree_copy.h"
#include "engine/navigation/nav_mesh_bake.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

#include <fstream>
#include <sstream>

namespace Lumberlane {

namespace {

// The placeholder and real bakes share this layout. Key and layers go in unescaped, so they must
// hold no quotes or backslashes. A change of spacing here makes shipped bakes stale, since they
// are compared as whole text.
std::string BakeText(const Engine::NavMeshBake& bake) {
    return "{\n"
           "  \"$schema\": \"../schema/NavMeshBake.schema.json\",\n"
           "  \"type\": \"NavMeshBake\",\n"
           "  \"fields\": {\n"
           "    \"key\": \"" +
           bake.key +
           "\",\n"
           "    \"layers\": \"" +
           bake.layers +
           "\"\n"
           "  }\n"
           "}\n";
}

} // namespace

std::string PlaceholderBakeText() {
    return BakeText(Engine::NavMeshBake{});
}

namespace {

// The bake file text of one template as it loads from the database; false with `error` set.
bool BakeTemplate(Engine::AssetDatabase& database, const std::string& level, std::string& text,
                  std::string& error) {
    const Engine::Prefab* prefab = database.LoadPrefab(level);
    if (prefab == nullptr || prefab->Root() == nullptr) {
        error = "the template does not load";
        return false;
    }
    const Engine::Node& source = *prefab->Root();
    // The scene owns the copy and the surface found on it, so both last just for this call; the
    // caller keeps nothing but the text.
    Engine::Scene scene;
    // Placed as the game's level creator places its copy, so the geometry is the game's bit for bit.
    Engine::Node* copy = Engine::CopyTree(source, scene, nullptr, source.Position(), source.Rotation());
    const auto* surface = copy != nullptr ? copy->GetComponent<Engine::NavMeshSurface>() : nullptr;
    if (surface == nullptr) {
        error = "its root has no NavMeshSurface";
        return false;
    }
    Engine::NavMeshBake bake;
    if (!Engine::BakeNavMesh(*surface, bake, error)) {
        return false;
    }
    text = BakeText(bake);
    return true;
}

} // namespace

std::vector<BakedLevel> BakeLevels(const std::filesystem::path& folder, const Engine::TypeRegistry& registry,
                                   const std::vector<AuthoredLevel>& levels,
                                   std::vector<std::string>& problems) {
    std::vector<BakedLevel> baked;
    Engine::AssetDatabase database(folder, registry);
    database.SetErrorSink([&](const Engine::ContentError& problem) { problems.push_back(problem.Text()); });
    const ContentLayerNames layerNames(database);
    for (const AuthoredLevel& level : levels) {
        // A stale template would give a bake for geometry its description no longer writes.
        if (!level.upToDate) {
            continue;
        }
        BakedLevel out{level.level, LevelBakePath(level.level), {}, false};
        std::string error;
        if (!BakeTemplate(database, level.level, out.text, error)) {
            // Loading again tells two failures apart. If the prefab loads, the fault lay in its
            // root, surface or mesh, which the sink has not heard of, so it is added here;
            // otherwise adding it would report the same failure twice.
            if (database.LoadPrefab(level.level) != nullptr) {
                problems.push_back(level.level + ": no navigation bake: " + error);
            } // else the sink has the reason
            continue;
        }
        std::ifstream existing(folder / out.bake, std::ios::binary);
        if (existing) {
            std::ostringstream text;
            text << existing.rdbuf();
            out.upToDate = text.str() == out.text;
        }
        baked.push_back(std::move(out));
    }
    return baked;
}

// Works in list order and stops at the first failure, leaving the bakes already written in place.
// Existing files are overwritten without a comparison.
bool WriteBakes(const std::filesystem::path& folder, const Engine::TypeRegistry& registry,
                const std::vector<std::string>& levels, std::string& error) {
    Engine::AssetDatabase database(folder, registry);
    std::string loadError;
    database.SetErrorSink([&](const Engine::ContentError& problem) {
        // Keeps the first load error, which says more than the general "the template does not
        // load" and is preferred to it in the message below.
        if (loadError.empty()) {
            loadError = problem.Text();
        }
    });
    const ContentLayerNames layerNames(database);
    for (const std::string& level : levels) {
        std::string text;
        if (!BakeTemplate(database, level, text, error)) {
            error = level + ": no navigation bake: " + (loadError.empty() ? error : loadError);
            return false;
        }
        const std::filesystem::path file = folder / LevelBakePath(level);
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            error = "cannot write " + file.string();
            return false;
        }
    }
    return true;
}

// Levels that BakeLevels skipped or could not bake are not in its result, so they get no line
// here; they are reported by StaleLevels or through the problems list.
std::vector<std::string> StaleBakes(const std::vector<BakedLevel>& bakes) {
    std::vector<std::string> stale;
    for (const BakedLevel& bake : bakes) {
        if (!bake.upToDate) {
            stale.push_back(bake.bake + ": is not what " + bake.level +
                            " bakes today (run `lumberlane author` to bake it again)");
        }
    }
    return stale;
}

} // namespace Lumberlane
