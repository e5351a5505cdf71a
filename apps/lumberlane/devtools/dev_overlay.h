#pragma once

#include "apps/lumberlane/devtools/content_watcher.h"
#include "apps/lumberlane/devtools/designer_fields.h"
#include "apps/lumberlane/devtools/game_commands.h"
#include "apps/lumberlane/devtools/gizmos.h"
#include "apps/lumberlane/devtools/live_reload.h"
#include "apps/lumberlane/devtools/path_history.h"
#include "engine/core/ref.h"
#include "engine/physics/query_recorder.h"
#include "engine/scene/node.h"
#include "engine/window/window_overlay.h"

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace Game::Composition {
class LoadedGame;
}

struct ImVec2;

namespace DevTools {

// The window's development overlay (F1): the frame panel, the scene inspector, the level selector, the
// gizmo switches, the test spawners and the content that reloads live. Everything it does to the game
// goes through GameCommands, LiveReload and the inspector's field writing; the widgets only call the
// public actions below, which the tests call too.
class DevOverlay final : public Engine::WindowOverlay {
public:
    // `clock` is the wall clock in seconds (steady); tests may give their own.
    DevOverlay(Game::Composition::LoadedGame& game, std::filesystem::path contentFolder,
               std::function<double()> clock = {});
    ~DevOverlay() override;

    // Before the game's frame: reloads the content that changed, starts this frame's query recording,
    // samples the racers' paths and the frame time.
    void BeforeFrame() override;
    // The panels and the gizmos, inside the ImGui frame.
    void Draw() override;

    // ---- actions (what the widgets do) ----
    bool SelectLevel(size_t catalogueIndex);
    bool Restart();
    void Select(Engine::Node* node);
    Engine::Node* Selected() const { return _selected.Get(); }
    // The selected node's component at `componentIndex`, its field at `path` set to `value`.
    bool EditField(size_t componentIndex, std::string_view path, const InspectedField& value);
    enum class Spawn { ShatterExplosion, HitEffect, FlyingText };
    // At the selected tree (its health point, else its node).
    bool SpawnAtSelectedTree(Spawn what);
    bool SpawnAt(Spawn what, const Engine::Vec3& position);
    bool SetSelectedTreeHealth(int value);
    bool MakeRivalWin(size_t rivalIndex);

    GizmoSwitches& Switches() { return _gizmos.switches; }
    GameCommands& Commands() { return _commands; }
    const LiveReload& Reload() const { return _reload; }
    uint64_t DrawCount() const { return _drawCount; }
    // Where the named widget was last drawn (screen pixels, top-left and size), for tests that click it.
    bool WidgetRect(const std::string& label, float& x, float& y, float& width, float& height) const;

private:
    void DrawFramePanel();
    void DrawLevelPanel();
    void DrawInspector();
    void DrawSceneTree(Engine::Node& node);
    void DrawFields(Engine::Component& component, size_t componentIndex);
    void DrawGizmoPanel();
    void DrawSpawnerPanel();
    void DrawContentPanel();
    void DrawGizmos();
    void NoteWidget(const std::string& label);
    bool Button(const std::string& label);
    bool Header(const std::string& label, bool openAtFirst);
    void SpawnUnderMouse();
    Gameplay::Obstacles::Obstacle* SelectedTree() const;

    Game::Composition::LoadedGame& _game;
    GameCommands _commands;
    ContentWatcher _watcher;
    LiveReload _reload;
    Gizmos _gizmos;
    Engine::QueryRecorder _queries;
    PathHistory _paths;
    std::function<double()> _clock;
    double _lastFrame = -1;
    std::array<float, 120> _frameTimes{};
    size_t _frameIndex = 0;
    uint64_t _drawCount = 0;
    Engine::Ref<Engine::Node> _selected;
    int _treeIndex = 0;
    int _treeHealth = 0;
    int _armedSpawn = -1; // a Spawn armed for the next click in the world, or -1
    std::map<std::string, std::array<float, 4>> _widgets;
};

} // namespace DevTools
