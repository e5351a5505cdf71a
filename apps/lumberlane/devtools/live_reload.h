#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {
class AssetDatabase;
class Scene;
} // namespace Engine

namespace DevTools {

// Carries changed content files into the running game: each file the run has loaded is read again by the
// asset database (a plain asset in place; a prefab, a level or a graph rebuilt, with references moved
// to the new objects), and when anything was rebuilt the current level is rebuilt once from its
// template. A file that fails keeps what the game had; its error stays listed until a version loads.
class LiveReload {
public:
    LiveReload(Engine::AssetDatabase& assets, Engine::Scene& scene, std::function<bool()> rebuildLevel);

    struct Outcome {
        std::string path;
        std::string text; // what happened, or the error
        bool failed = false;
    };

    void Apply(const std::vector<std::string>& changed);

    // The latest outcomes, oldest first (the last few dozen).
    const std::vector<Outcome>& History() const { return _history; }
    // Files whose current version does not load, with the error.
    const std::map<std::string, std::string>& Failing() const { return _failing; }
    // How many times the level was rebuilt for a reload.
    int LevelRebuilds() const { return _levelRebuilds; }

private:
    void Note(Outcome outcome);

    Engine::AssetDatabase& _assets;
    Engine::Scene& _scene;
    std::function<bool()> _rebuildLevel;
    std::vector<Outcome> _history;
    std::map<std::string, std::string> _failing;
    int _levelRebuilds = 0;
};

} // namespace DevTools
