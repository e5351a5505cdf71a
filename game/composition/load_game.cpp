/*
 * Builds a playable game from a content folder and a data folder, and takes it apart again.
 * LoadGame checks the folders, registers types, applies the layer and physics settings, installs
 * the platform services, then loads the scene and wires it through Compose. Each step needs the
 * ones before it, and the first failure returns a null game with an error text. Once a LoadedGame
 * exists, its destructor undoes the process-wide settings, so later failures need no clean-up of
 * their own.
 */
#include "game/composition/load_game.h"

#include "engine/app/engine_types.h"
#include "engine/content/asset_database.h"
#include "engine/content/container.h"
#include "engine/content/layer_settings.h"
#include "engine/content/type_registry.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/platform_services.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_system.h"
#include "game/analytics/shared_analytics_client.h"
#include "game/composition/composition_root.h"
#include "game/composition/game_types.h"
#include "game/level/data_saver.h"
#include "game/states/game_states_manager.h"

namespace Game::Composition {

namespace {

constexpr const char* LayersPath = "settings/layers.json";
constexpr const char* PhysicsPath = "settings/physics.json";

// Puts "; " between lines but not before the first: "a" and "b" give "a; b", and an empty list
// gives an empty string.
std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += (text.empty() ? "" : "; ") + line;
    }
    return text;
}

// The reported problem of a content file, or a plain statement when the database kept none.
std::string ContentProblem(const Engine::AssetDatabase& assets, std::string_view path) {
    if (const Engine::ContentError* error = assets.ErrorOf(path)) {
        return error->Text();
    }
    return "'" + std::string(path) + "' did not load";
}

} // namespace

LoadedGame::LoadedGame(std::unique_ptr<Engine::AssetDatabase> assets,
                       std::unique_ptr<Engine::KeyValueStore> store)
    : _assets(std::move(assets)), _store(std::move(store)), _container(std::make_unique<Engine::Container>()),
      _scene(std::make_unique<Engine::Scene>()) {
    // DataSaver receives only a raw pointer; this object keeps ownership, so the destructor has to
    // withdraw the pointer before `_store` is freed.
    Services::DataSaver::SetStore(_store.get());
}

LoadedGame::~LoadedGame() {
    // Reset by hand because the members would otherwise be destroyed only after this body, when
    // the store and the analytics client are already withdrawn. `_store` and `_assets` do go after
    // the body, in that order.
    _scene.reset();
    _container.reset();
    // Withdrawn only if it is still this game's store; one that something else has set since is
    // left in place.
    if (Services::DataSaver::Store() == _store.get()) {
        Services::DataSaver::SetStore(nullptr);
    }
    // Has to come before PlatformServices::Reset, since the shared pointer refers to the analytics
    // object that the platform services provide.
    if (Services::Analytics::SharedAnalyticsClient() == &Engine::PlatformServices::Analytics()) {
        Services::Analytics::SetSharedAnalyticsClient(nullptr);
    }
    Engine::PlatformServices::Reset();
    Engine::Layers::ResetToDefaults();
}

States::GameStatesManager* LoadedGame::StatesManager() const {
    return _scene->FindComponent<States::GameStatesManager>(true);
}

LoadGameResult LoadGame(std::string_view scenePath, const std::filesystem::path& contentFolder,
                        const std::filesystem::path& dataFolder) {
    std::error_code error;
    // The overload with an error code does not throw; a missing or unreadable folder simply yields
    // false.
    if (!std::filesystem::is_directory(contentFolder, error)) {
        return {nullptr, "no content folder '" + contentFolder.string() + "'"};
    }
    std::filesystem::create_directories(dataFolder, error);
    // The error code is tested rather than the return value, because create_directories also
    // returns false when the folder already exists.
    if (error) {
        return {nullptr, "cannot create the data folder '" + dataFolder.string() + "': " + error.message()};
    }

    Engine::TypeRegistry& registry = Engine::TypeRegistry::Shared();
    Engine::RegisterEngineTypes(registry);
    RegisterGameTypes(registry);

    auto assets = std::make_unique<Engine::AssetDatabase>(contentFolder, registry);
    // Content problems still go to the log; the first one also becomes the error this call returns.
    auto firstProblem = std::make_shared<std::string>();
    // The sink holds a shared pointer by value because the database keeps the sink and outlives
    // this function, which a reference to a local would not.
    assets->SetErrorSink([firstProblem](const Engine::ContentError& problem) {
        Engine::Log::Error(problem.Text());
        // Only the first problem is kept; later ones reach the log alone.
        if (firstProblem->empty()) {
            *firstProblem = problem.Text();
        }
    });
    auto* layers = assets->Load<Engine::LayerSettings>(LayersPath);
    if (!layers) {
        return {nullptr, ContentProblem(*assets, LayersPath)};
    }
    layers->Apply();
    auto* physics = assets->Load<Engine::PhysicsSettings>(PhysicsPath);
    if (!physics) {
        // No LoadedGame exists yet to do this in its destructor, so the layer names just applied
        // are put back here.
        Engine::Layers::ResetToDefaults();
        return {nullptr, ContentProblem(*assets, PhysicsPath)};
    }

    // Installed before the next line takes the address of the analytics service.
    Engine::PlatformServices::InstallDefaults(dataFolder);
    Services::Analytics::SetSharedAnalyticsClient(&Engine::PlatformServices::Analytics());
    auto game =
        std::make_unique<LoadedGame>(std::move(assets), std::make_unique<Engine::KeyValueStore>(dataFolder));
    // `physics` is still valid although `assets` was moved: the move hands over ownership, and the
    // database itself stays at the same address. The settings reach the physics world before the
    // scene document is loaded.
    physics->ApplyTo(game->Scene().Service<Engine::PhysicsWorld>());
    // Input is sampled and delivered to the interface as the player's touches are.
    game->Scene().Service<Engine::InputSystem>();
    game->Scene().Service<Engine::EventSystem>();

    if (!game->Assets().LoadScene(scenePath, game->Scene())) {
        // LoadScene may fail without reporting a content problem; the general text then keeps the
        // error from being empty.
        return {nullptr, firstProblem->empty() ? "the scene '" + std::string(scenePath) + "' did not load"
                                               : *firstProblem};
    }
    const std::vector<std::string> problems = Compose(game->Container(), game->Scene());
    if (!problems.empty()) {
        // Returning here destroys `game`, and its destructor withdraws the store and analytics
        // client and resets the layers.
        return {nullptr, "the scene '" + std::string(scenePath) + "' cannot be wired: " + Join(problems)};
    }
    return {std::move(game), {}};
}

} // namespace Game::Composition
