#include "apps/lumberlane/devtools/live_reload.h"

#include "engine/animation/animator.h"
#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace DevTools {

namespace {

constexpr size_t kHistoryLength = 40;

std::string Join(const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& path : paths) {
        text += (text.empty() ? "'" : ", '") + path + "'";
    }
    return text;
}

} // namespace

LiveReload::LiveReload(Engine::AssetDatabase& assets, Engine::Scene& scene,
                       std::function<bool()> rebuildLevel)
    : _assets(assets), _scene(scene), _rebuildLevel(std::move(rebuildLevel)) {}

void LiveReload::Note(Outcome outcome) {
    if (outcome.failed) {
        _failing[outcome.path] = outcome.text;
    } else {
        _failing.erase(outcome.path);
    }
    _history.push_back(std::move(outcome));
    if (_history.size() > kHistoryLength) {
        _history.erase(_history.begin());
    }
}

void LiveReload::Apply(const std::vector<std::string>& changed) {
    bool rebuildLevel = false;
    Engine::Scene* live[] = {&_scene};
    for (const std::string& path : changed) {
        if (!_assets.IsKnown(path)) {
            // Scene documents are read once at start; other files are not used by this run.
            Engine::Log::Info("Content reload: '" + path + "' is not loaded by this run; nothing to reload");
            continue;
        }
        const Engine::AssetDatabase::ReloadResult result = _assets.Reload(path, live);
        if (result.error) {
            // The database has reported it to the log already.
            Note({path, result.error->Text(), true});
            continue;
        }
        if (!result.rebuilt.empty()) {
            rebuildLevel = true;
            const std::string text = "rebuilt " + Join(result.rebuilt);
            Engine::Log::Info("Content reload: " + text);
            Note({path, text, false});
        } else if (!result.inPlace.empty()) {
            const std::string text = "reloaded " + Join(result.inPlace) + " in place";
            Engine::Log::Info("Content reload: " + text);
            Note({path, text, false});
        }
    }
    if (rebuildLevel) {
        // An animator keeps the graph it was given; one whose graph file was rebuilt now holds the new asset
        // (its reference was moved) and plays the new graph from its default state.
        for (Engine::Animator* animator : _scene.FindComponents<Engine::Animator>(true)) {
            Engine::AnimatorGraphAsset* asset = animator->GraphAsset();
            if (asset && asset->Graph() != animator->Graph()) {
                animator->SetGraph(asset);
            }
        }
    }
    if (rebuildLevel && _rebuildLevel) {
        ++_levelRebuilds;
        if (!_rebuildLevel()) {
            Engine::Log::Error("Content reload: the current level could not be rebuilt");
        }
    }
}

} // namespace DevTools
