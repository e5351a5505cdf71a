/*
 * Both functions run the same three installers and turn the bindings' `missing` list into
 * messages. One stops there, the other goes on to install the caller's container, but only when
 * nothing is missing.
 */
#include "game/composition/composition_root.h"

#include "engine/content/container.h"
#include "engine/core/log.h"
#include "game/composition/game_installer.h"
#include "game/composition/gameplay_installer.h"
#include "game/composition/interface_installer.h"
#include "game/composition/scene_bindings.h"

namespace Game::Composition {

std::vector<std::string> MissingSceneInstances(const std::vector<Engine::Node*>& roots,
                                               Engine::Scene& scene) {
    Engine::Container scratch;
    SceneBindings bindings{scratch, scene, {}, &roots};
    GameInstaller::InstallBindings(bindings);
    GameplayInstaller::InstallBindings(bindings);
    InterfaceInstaller::InstallBindings(bindings);
    std::vector<std::string> problems;
    for (const std::string& type : bindings.missing) {
        problems.push_back("the scene has no " + type);
    }
    return problems;
}

std::vector<std::string> Compose(Engine::Container& container, Engine::Scene& scene) {
    SceneBindings bindings{container, scene, {}, nullptr};
    GameInstaller::InstallBindings(bindings);
    GameplayInstaller::InstallBindings(bindings);
    InterfaceInstaller::InstallBindings(bindings);

    std::vector<std::string> problems;
    for (const std::string& type : bindings.missing) {
        problems.push_back("the scene has no " + type);
    }
    if (!problems.empty()) {
        return problems;
    }
    // The container logs each unfilled dependency; those lines become the problems, and still reach the log.
    std::vector<std::string> errors;
    Engine::Log::Sink previous;
    // `previous` is captured by reference because SetSink returns the old sink only after this
    // lambda is built; a copy would be taken while it is still empty.
    previous = Engine::Log::SetSink([&errors, &previous](Engine::LogLevel level, std::string_view line) {
        if (level == Engine::LogLevel::Error) {
            errors.emplace_back(line);
        }
        if (previous) {
            previous(level, line);
        } else {
            Engine::Log::WriteToStandardError(level, line);
        }
    });
    const bool installed = container.Install(scene);
    // Restored on success and failure alike, before `errors` and `previous`, which the temporary
    // sink refers to, go out of scope.
    Engine::Log::SetSink(previous);
    if (!installed) {
        // Errors logged by an install that succeeds are not returned. The fallback text keeps a
        // failure without logged errors from yielding an empty list, which callers read as
        // success.
        problems = errors.empty() ? std::vector<std::string>{"dependencies are missing"} : errors;
    }
    return problems;
}

} // namespace Game::Composition
