/*
 * Runs the development overlay in two steps per frame. BeforeFrame samples the clock, applies
 * changed content and records the racers' positions before the game runs; Draw then shows the
 * gizmos and panels from what that frame left behind. Widgets act through the public methods,
 * which hand the work to GameCommands or, for inspector edits, to WriteField. The selected node,
 * the tree index and the armed spawn are shared between panels, so a click in the scene tree also
 * steers the spawners. Trees, racers and the level are looked up again on each use, because
 * selecting or reloading a level can replace them.
 */
#include "apps/lumberlane/devtools/dev_overlay.h"

#include "engine/camera/camera.h"
#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "game/character/enemy.h"
#include "game/character/health.h"
#include "game/character/units_controller.h"
#include "game/character/units_progression_calculator.h"
#include "game/composition/load_game.h"
#include "game/level/level_info.h"
#include "game/level/levels_manager.h"
#include "game/level/levels_set.h"
#include "game/obstacles/obstacle.h"
#include "game/states/game_states_manager.h"

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace DevTools {

namespace {

using Kind = InspectedField::Kind;

// Near plane for clipping gizmo lines that pass behind the camera.
constexpr float kNear = 0.05f;

// Projects world points with the main camera onto the background draw list (under the panels).
class ImGuiPainter final : public GizmoPainter {
public:
    // Keeps references to the camera and the draw list, so a painter must not outlive the frame it
    // was made in; DrawGizmos builds a new one on each call.
    ImGuiPainter(const Engine::Camera& camera, ImDrawList& list, float width, float height)
        : _camera(camera), _list(list), _width(width), _height(height) {}

    // Both ends are projected first, and their z is used as the depth in front of the camera. A
    // point behind the camera has no usable screen position, so the part of the line nearer than
    // kNear has to be cut off before drawing.
    void Line(const Engine::Vec3& from, const Engine::Vec3& to, uint32_t color) override {
        Engine::Vec3 a = _camera.WorldToViewportPoint(from);
        Engine::Vec3 b = _camera.WorldToViewportPoint(to);
        if (a.z < kNear && b.z < kNear) {
            return;
        }
        if (a.z < kNear || b.z < kNear) {
            // Exactly one end is nearer than kNear here, so the two depths differ and the division
            // is never by zero. With a.z = -1 and b.z = 3, t is 1.05 / 4 = 0.2625, and the line
            // starts a little over a quarter of the way from a to b.
            const float t = (kNear - a.z) / (b.z - a.z);
            // The cut is made in world space and projected again, since perspective makes a blend
            // of the two projected points land in the wrong place.
            const Engine::Vec3 cut = _camera.WorldToViewportPoint(from + (to - from) * t);
            (a.z < kNear ? a : b) = cut;
        }
        _list.AddLine(Screen(a), Screen(b), color, 1.5f);
    }
    void Dot(const Engine::Vec3& at, float pixels, uint32_t color) override {
        const Engine::Vec3 point = _camera.WorldToViewportPoint(at);
        // A dot has no extent in the world to clip, so one nearer than kNear is dropped whole.
        if (point.z >= kNear) {
            _list.AddCircleFilled(Screen(point), pixels, color);
        }
    }

private:
    // Viewport coordinates run from 0 to 1 with y upwards, while ImGui counts pixels with y
    // downwards, hence the flip. On an 800 by 600 display, (0.25, 0.75) becomes pixel (200, 150).
    ImVec2 Screen(const Engine::Vec3& viewport) const {
        return {viewport.x * _width, (1.0f - viewport.y) * _height};
    }

    const Engine::Camera& _camera;
    ImDrawList& _list;
    float _width;
    float _height;
};

// typeid on the reference gives the object's dynamic type, so the lookup finds the derived
// component and not the Component base. An unregistered type still gets a readable row title.
std::string TypeNameOf(const Engine::Component& component) {
    const Engine::TypeInfo* info = Engine::TypeRegistry::Shared().FindByType(typeid(component));
    return info ? info->name : "(unregistered component)";
}

// A steady clock never jumps back when the system time is changed, so frame times can't turn
// negative. Only differences between two readings mean anything.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

// The reload callback captures this and uses _commands, so the overlay must stay at one address
// for as long as _reload may call it. An empty clock falls back to SteadySeconds.
DevOverlay::DevOverlay(Game::Composition::LoadedGame& game, std::filesystem::path contentFolder,
                       std::function<double()> clock)
    : _game(game), _commands(game.Scene(), game.Assets()), _watcher(std::move(contentFolder)),
      _reload(game.Assets(), game.Scene(), [this] { return _commands.RebuildCurrentLevel(); }),
      _clock(clock ? std::move(clock) : SteadySeconds) {
    // The physics world holds a plain pointer to _queries from here on, which is why the
    // destructor has to take it back.
    _game.Scene().Service<Engine::PhysicsWorld>().SetQueryRecorder(&_queries);
}

// The world is searched for and may be absent by now. The recorder is removed only if it is still
// this overlay's own, so one that somebody else installed later stays in place.
DevOverlay::~DevOverlay() {
    if (auto* world = _game.Scene().FindService<Engine::PhysicsWorld>();
        world && world->GetQueryRecorder() == &_queries) {
        world->SetQueryRecorder(nullptr);
    }
}

void DevOverlay::BeforeFrame() {
    const double now = _clock();
    // A negative _lastFrame marks the first call, which has no earlier reading to measure from and
    // stores no sample.
    if (_lastFrame >= 0) {
        // The array is a ring: _frameIndex keeps growing and the remainder picks the slot, so
        // sample 120 overwrites slot 0. Readings of 10.000 and 10.016 seconds store 16 ms.
        _frameTimes[_frameIndex % _frameTimes.size()] = static_cast<float>((now - _lastFrame) * 1000.0);
        ++_frameIndex;
    }
    _lastFrame = now;

    const std::vector<std::string> changed = _watcher.Poll(now);
    if (!changed.empty()) {
        _reload.Apply(changed);
        // Applying a change may rebuild the level and put the racers elsewhere; old trails would
        // then join positions from two different runs.
        _paths.Clear();
    }
    // Only this frame's queries are drawn; recording costs nothing while the gizmo is off.
    _queries.Clear();
    // The switch is read once per frame, so ticking it in the gizmo panel starts the recording at
    // the next call of BeforeFrame.
    _game.Scene().Service<Engine::PhysicsWorld>().SetQueryRecorder(_gizmos.switches.queries ? &_queries
                                                                                            : nullptr);

    if (auto* units = _commands.Units()) {
        std::vector<Engine::Vec3> positions;
        for (const auto& unit : units->Units()) {
            // A missing unit still takes a slot, at the origin, so that each position keeps the
            // index of its unit.
            positions.push_back(unit ? unit->GetNode().Position() : Engine::Vec3{});
        }
        // Samples are stamped with game time and not with the wall clock used for the frame times
        // above.
        _paths.Record(_game.Scene().GetClock().GameTime(), positions);
    }
}

// ---- actions --------------------------------------------------------------------------------------------

bool DevOverlay::SelectLevel(size_t catalogueIndex) {
    // The index counts entries of the flat catalogue, not levels within a location, so the entry
    // is needed to turn it into a set and level index. The trails are cleared once the index is
    // valid, even if the command then fails.
    const auto catalogue = _commands.Catalogue();
    if (catalogueIndex >= catalogue.size()) {
        return false;
    }
    _paths.Clear();
    return _commands.SelectLevel(catalogue[catalogueIndex].setIndex, catalogue[catalogueIndex].levelIndex);
}

bool DevOverlay::Restart() {
    _paths.Clear();
    return _commands.Restart();
}

// A null node clears the selection and leaves the tree index alone, as the walk up the parents
// never starts.
void DevOverlay::Select(Engine::Node* node) {
    _selected = node;
    // Selecting a tree (or a part of one) makes it the spawners' tree.
    for (Engine::Node* at = node; at; at = at->Parent()) {
        if (auto* tree = at->GetComponent<Gameplay::Obstacles::Obstacle>()) {
            const auto trees = _commands.Trees();
            const auto found = std::find(trees.begin(), trees.end(), tree);
            if (found != trees.end()) {
                _treeIndex = static_cast<int>(found - trees.begin());
            }
            // The nearest Obstacle above the node ends the walk, even when it is not among the
            // current level's trees; the tree index then keeps its value.
            break;
        }
    }
}

// The component is found through the current selection, so the index must belong to the node
// selected now. A missing node or component gives false before anything is written.
bool DevOverlay::EditField(size_t componentIndex, std::string_view path, const InspectedField& value) {
    Engine::Node* node = _selected.Get();
    Engine::Component* component = node ? node->ComponentAt(componentIndex) : nullptr;
    if (!component) {
        return false;
    }
    return WriteField([component](Engine::FieldVisitor& visitor) { component->Reflect(visitor); }, path,
                      value);
}

Gameplay::Obstacles::Obstacle* DevOverlay::SelectedTree() const {
    const auto trees = _commands.Trees();
    if (trees.empty()) {
        return nullptr;
    }
    // The level may have changed since the index was set, so it is clamped on each read: index 7
    // in a level of 5 trees gives the last one, 4. The stored index is left as it is.
    return trees[static_cast<size_t>(std::clamp(_treeIndex, 0, static_cast<int>(trees.size()) - 1))];
}

bool DevOverlay::SpawnAt(Spawn what, const Engine::Vec3& position) {
    switch (what) {
    case Spawn::ShatterExplosion:
        return _commands.SpawnShatterExplosion(position);
    case Spawn::HitEffect:
        return _commands.SpawnHitEffect(position);
    case Spawn::FlyingText:
        return _commands.SpawnFlyingText(position);
    }
    // Reached only by a value outside the enum, such as a bad cast from an int.
    return false;
}

bool DevOverlay::SpawnAtSelectedTree(Spawn what) {
    Gameplay::Obstacles::Obstacle* tree = SelectedTree();
    if (!tree) {
        return false;
    }
    const Engine::Node* point = tree->HealthPoint();
    return SpawnAt(what, point ? point->Position() : tree->GetNode().Position());
}

bool DevOverlay::SetSelectedTreeHealth(int value) {
    Gameplay::Obstacles::Obstacle* tree = SelectedTree();
    return tree && GameCommands::SetTreeHealth(*tree, value);
}

// The index counts rivals only, not all units. With units player, A and B, where A and B are Enemy
// objects, index 1 means B. DrawSpawnerPanel counts the same way, and the two must stay in step.
bool DevOverlay::MakeRivalWin(size_t rivalIndex) {
    auto* units = _commands.Units();
    if (!units) {
        return false;
    }
    size_t seen = 0;
    for (const auto& unit : units->Units()) {
        // The null test comes first, so seen grows only for units that are rivals; empty slots and
        // other units don't use up an index.
        if (auto* rival = dynamic_cast<Gameplay::Character::Enemy*>(unit.Get());
            rival && seen++ == rivalIndex) {
            return _commands.MakeRivalWin(*rival);
        }
    }
    return false;
}

// Entries are never erased, so a widget in a collapsed panel still reports the place where it was
// last drawn. The outputs are untouched when the label is unknown.
bool DevOverlay::WidgetRect(const std::string& label, float& x, float& y, float& width, float& height) const {
    auto it = _widgets.find(label);
    if (it == _widgets.end()) {
        return false;
    }
    x = it->second[0];
    y = it->second[1];
    width = it->second[2];
    height = it->second[3];
    return true;
}

// ImGui reports the rectangle of the last submitted item, so this must follow its widget before
// any other item is drawn.
void DevOverlay::NoteWidget(const std::string& label) {
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 size = ImGui::GetItemRectSize();
    _widgets[label] = {min.x, min.y, size.x, size.y};
}

bool DevOverlay::Header(const std::string& label, bool openAtFirst) {
    const bool open =
        ImGui::CollapsingHeader(label.c_str(), openAtFirst ? ImGuiTreeNodeFlags_DefaultOpen : 0);
    NoteWidget(label);
    return open;
}

// The full label is the key for WidgetRect, including any part after "##" that ImGui hides on
// screen.
bool DevOverlay::Button(const std::string& label) {
    const bool pressed = ImGui::Button(label.c_str());
    NoteWidget(label);
    return pressed;
}

// ---- panels ---------------------------------------------------------------------------------------------

void DevOverlay::Draw() {
    ++_drawCount;
    // The gizmos go to the background draw list, which ImGui renders beneath its windows, so they
    // never cover the panels.
    DrawGizmos();
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(340, 500), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.8f);
    if (ImGui::Begin("Development tools (F1)")) {
        DrawFramePanel();
        DrawLevelPanel();
        DrawInspector();
        DrawGizmoPanel();
        DrawSpawnerPanel();
        DrawContentPanel();
    }
    // ImGui requires End after Begin even when Begin returns false for a collapsed window, so it
    // stays outside the if.
    ImGui::End();
    SpawnUnderMouse();
}

void DevOverlay::DrawFramePanel() {
    if (!Header("Frame", true)) {
        return;
    }
    // Until the ring has filled up, only the samples written so far count. With none, last stays 0
    // and _frameIndex - 1 is not evaluated, which would wrap around for an unsigned zero.
    const size_t count = std::min(_frameIndex, _frameTimes.size());
    const float last = count ? _frameTimes[(_frameIndex - 1) % _frameTimes.size()] : 0.0f;
    ImGui::Text("frame %.2f ms  (game frame %llu)", last,
                static_cast<unsigned long long>(_game.Scene().GetClock().FrameCount()));
    // The offset tells ImGui where the oldest sample lies. After 130 frames it is slot 10 of 120;
    // after 30 frames it is 30, which ImGui wraps to 0 because it takes the remainder by the
    // count.
    ImGui::PlotLines("##frames", _frameTimes.data(), static_cast<int>(count),
                     static_cast<int>(_frameIndex % _frameTimes.size()), nullptr, 0.0f, 50.0f, ImVec2(0, 40));
    if (const States::GameStatesManager* states = _commands.States()) {
        const States::AState* top = states->TopState();
        ImGui::Text("state %s  (stack %zu)", top ? States::StateName(top->Name()).c_str() : "(none)",
                    states->StackCount());
    }
    if (const Level::LevelsManager* levels = _commands.Levels()) {
        const Level::LevelsSet* location = levels->CurrentSet();
        const Level::LevelInfo* level = _commands.CurrentLevel();
        ImGui::Text("level %d: %s in %s", levels->Level(), level ? level->GetNode().Name().c_str() : "(none)",
                    location ? location->Name().c_str() : "(none)");
    }
    ImGui::Text("time scale %.2f", static_cast<double>(_game.Scene().GetClock().TimeScale()));
    if (auto* units = _commands.Units()) {
        const auto& progress = units->Progression();
        // Units and progress values come from two lists, so the loop stops at the end of the
        // shorter one.
        for (size_t i = 0; i < units->Units().size() && i < progress.size(); ++i) {
            const auto* unit = units->Units()[i].Get();
            ImGui::ProgressBar(progress[i], ImVec2(-1, 0), unit ? unit->GetNode().Name().c_str() : "?");
        }
    }
}

void DevOverlay::DrawLevelPanel() {
    if (!Header("Levels", true)) {
        return;
    }
    // The catalogue is returned by value, so its entries stay valid when a button in the loop
    // below loads another level.
    const auto catalogue = _commands.Catalogue();
    const Level::LevelsManager* levels = _commands.Levels();
    // One line per location, a short button per level (its place in the location; the current one
    // marked), so a catalogue of many levels keeps the panel short. Each button is known by its level.
    for (size_t i = 0; i < catalogue.size(); ++i) {
        const auto& entry = catalogue[i];
        const bool current =
            levels && levels->SetIndex() == entry.setIndex && levels->LevelIndex() == entry.levelIndex;
        // This relies on Catalogue listing the levels set by set; a change of set index starts a
        // new line with the location's name.
        if (i == 0 || catalogue[i - 1].setIndex != entry.setIndex) {
            ImGui::TextUnformatted(entry.location.c_str());
        }
        ImGui::SameLine();
        const std::string label = "Level " + entry.level;
        const std::string shown = std::to_string(entry.levelIndex + 1) + (current ? "*" : "");
        // ImGui shows only the text before "##", so the third level of a location reads "3", or
        // "3*" when current, while the rest tells apart equal numbers in different locations.
        if (ImGui::Button((shown + "##" + label).c_str())) {
            SelectLevel(i);
        }
        NoteWidget(label);
    }
    if (Button("Restart progression")) {
        Restart();
    }
}

void DevOverlay::DrawInspector() {
    if (!Header("Scene inspector", false)) {
        return;
    }
    ImGui::BeginChild("##tree", ImVec2(0, 180), true);
    for (Engine::Node* root : _game.Scene().Roots()) {
        DrawSceneTree(*root);
    }
    ImGui::EndChild();
    // Read after the tree is drawn, so a node clicked in this frame is already the one shown
    // below.
    Engine::Node* node = _selected.Get();
    if (!node) {
        ImGui::TextDisabled("select a node");
        return;
    }
    ImGui::Text("%s", node->Path().c_str());
    Engine::Vec3 position = node->LocalPosition();
    if (ImGui::DragFloat3("position", &position.x, 0.05f)) {
        node->SetLocalPosition(position);
    }
    for (size_t i = 0; i < node->ComponentCount(); ++i) {
        Engine::Component* component = node->ComponentAt(i);
        // Two components of one type have the same title, and their index keeps their ImGui ids
        // apart.
        ImGui::PushID(static_cast<int>(i));
        if (ImGui::TreeNodeEx(TypeNameOf(*component).c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            DrawFields(*component, i);
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
}

void DevOverlay::DrawSceneTree(Engine::Node& node) {
    // With OpenOnArrow a click on the name selects the node without unfolding it.
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow;
    if (node.ChildCount() == 0) {
        flags |= ImGuiTreeNodeFlags_Leaf;
    }
    if (&node == _selected.Get()) {
        flags |= ImGuiTreeNodeFlags_Selected;
    }
    // The node's address serves as the id, so siblings with equal names fold separately.
    const bool open = ImGui::TreeNodeEx(&node, flags, "%s%s", node.Name().c_str(),
                                        node.ActiveInHierarchy() ? "" : " (inactive)");
    // This asks about the last item, so it has to come before the children are drawn.
    if (ImGui::IsItemClicked()) {
        Select(&node);
    }
    if (open) {
        for (size_t i = 0; i < node.ChildCount(); ++i) {
            DrawSceneTree(*node.Child(i));
        }
        ImGui::TreePop();
    }
}

// The rows are copies read afresh on each draw. A widget changes only its row, and the change
// reaches the component through EditField, which finds the field again by its path. A refused edit
// therefore disappears at the next draw.
void DevOverlay::DrawFields(Engine::Component& component, size_t componentIndex) {
    const ReflectFunction reflect = [&component](Engine::FieldVisitor& visitor) {
        component.Reflect(visitor);
    };
    for (InspectedField row : ReadFields(reflect)) {
        // Labels may repeat within a component, for example the same field in two list elements,
        // whereas the path names one row.
        ImGui::PushID(row.path.c_str());
        ImGui::Indent(static_cast<float>(row.depth) * 8.0f);
        bool changed = false;
        const char* label = row.label.c_str();
        switch (row.kind) {
        case Kind::Bool:
            changed = ImGui::Checkbox(label, &row.boolean);
            break;
        case Kind::Int:
        case Kind::Integer: {
            int value = static_cast<int>(row.integer);
            changed = ImGui::DragInt(label, &value);
            row.integer = value;
            break;
        }
        case Kind::Float:
        case Kind::Double: {
            float value = static_cast<float>(row.number);
            changed = ImGui::DragFloat(label, &value, 0.01f);
            row.number = value;
            break;
        }
        case Kind::Vec2:
            changed = ImGui::DragFloat2(label, &row.vector.x, 0.01f);
            break;
        case Kind::Vec3:
            changed = ImGui::DragFloat3(label, &row.vector.x, 0.01f);
            break;
        case Kind::Color:
            changed = ImGui::ColorEdit4(label, &row.color.r);
            break;
        case Kind::Enum:
            if (ImGui::BeginCombo(label, row.text.c_str())) {
                for (const std::string& name : row.enumNames) {
                    if (ImGui::Selectable(name.c_str(), name == row.text)) {
                        // Choosing a name changes only text; integer still holds the value that
                        // was read.
                        row.text = name;
                        changed = true;
                    }
                }
                ImGui::EndCombo();
            }
            break;
        case Kind::List:
        case Kind::Record:
            ImGui::TextDisabled("%s %s", label, row.text.c_str());
            break;
        default:
            ImGui::Text("%s: %s", label, row.text.c_str());
            break;
        }
        if (changed && row.Editable()) {
            const Engine::Node* node = _selected.Get();
            // EditField goes by the selection and not by this reference, so the write happens only
            // if the selection's component at this index is still the one being drawn.
            if (node && node->ComponentAt(componentIndex) == &component) {
                EditField(componentIndex, row.path, row);
            }
        }
        ImGui::Unindent(static_cast<float>(row.depth) * 8.0f);
        ImGui::PopID();
    }
}

void DevOverlay::DrawGizmoPanel() {
    if (!Header("Gizmos", false)) {
        return;
    }
    // The checkboxes write straight into the switches that the gizmos and BeforeFrame read. They
    // bypass NoteWidget, so WidgetRect doesn't know them.
    GizmoSwitches& on = _gizmos.switches;
    ImGui::Checkbox("finders' queries this frame", &on.queries);
    ImGui::Checkbox("navigation mesh and rivals' paths", &on.navigation);
    ImGui::Checkbox("trees' standing spots and faces", &on.trees);
    ImGui::Checkbox("finish trigger", &on.finish);
    ImGui::Checkbox("camera sight line", &on.sightLine);
    ImGui::Checkbox("racers' paths (last seconds)", &on.racerPaths);
    if (on.queries) {
        ImGui::Text("%zu queries last frame", _queries.Queries().size());
    }
}

void DevOverlay::DrawSpawnerPanel() {
    if (!Header("Spawners", false)) {
        return;
    }
    const auto trees = _commands.Trees();
    if (trees.empty()) {
        ImGui::TextDisabled("the level has no trees");
    } else {
        // Here the clamped index is stored, so the slider starts within its range after a change
        // to a level with fewer trees.
        _treeIndex = std::clamp(_treeIndex, 0, static_cast<int>(trees.size()) - 1);
        Gameplay::Obstacles::Obstacle* tree = trees[static_cast<size_t>(_treeIndex)];
        ImGui::SliderInt("tree", &_treeIndex, 0, static_cast<int>(trees.size()) - 1,
                         tree->GetNode().Name().c_str());
        if (const Gameplay::Character::Health* health = tree->Health()) {
            ImGui::Text("health %d / %d", health->Value(), health->Max());
            ImGui::SliderInt("##health", &_treeHealth, 0, health->Max());
            ImGui::SameLine();
            if (Button("Set health")) {
                // The slider's value is kept when another tree is picked and may exceed that
                // tree's maximum; SetTreeHealth clamps it.
                SetSelectedTreeHealth(_treeHealth);
            }
        }
    }
    // The order must match the Spawn enum, since the loop index is cast to it.
    static constexpr const char* kNames[] = {"Shatter explosion", "Hit effect", "Flying text"};
    for (int i = 0; i < 3; ++i) {
        if (Button(std::string(kNames[i]) + " at tree")) {
            SpawnAtSelectedTree(static_cast<Spawn>(i));
        }
        ImGui::SameLine();
        const bool armed = _armedSpawn == i;
        // The visible text and the recorded label change together when the spawn is armed, so
        // WidgetRect knows the two states under different names. Pressing the button again disarms
        // it.
        if (Button(std::string(armed ? "click the world##" : "under mouse##") + kNames[i])) {
            _armedSpawn = armed ? -1 : i;
        }
    }
    if (auto* units = _commands.Units()) {
        size_t rival = 0;
        for (const auto& unit : units->Units()) {
            if (dynamic_cast<const Gameplay::Character::Enemy*>(unit.Get())) {
                if (Button("Win now: " + unit->GetNode().Name())) {
                    MakeRivalWin(rival);
                }
                ++rival;
            }
        }
    }
}

void DevOverlay::DrawContentPanel() {
    if (!Header("Content", true)) {
        return;
    }
    ImGui::TextDisabled("watching %s", _watcher.Root().string().c_str());
    for (const auto& [path, error] : _reload.Failing()) {
        ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 110, 90, 255));
        ImGui::TextWrapped("%s", error.c_str());
        ImGui::PopStyleColor();
    }
    const auto& history = _reload.History();
    // Looks at the last six entries and skips the failed ones among them, so fewer than six lines
    // may appear. With ten entries the loop runs from 4 to 9.
    const size_t shown = std::min<size_t>(history.size(), 6);
    for (size_t i = history.size() - shown; i < history.size(); ++i) {
        if (!history[i].failed) {
            ImGui::TextWrapped("%s", history[i].text.c_str());
        }
    }
}

void DevOverlay::DrawGizmos() {
    const Engine::Camera* camera = Engine::Camera::Main(_game.Scene());
    if (!camera) {
        return;
    }
    const ImGuiIO& io = ImGui::GetIO();
    ImGuiPainter painter(*camera, *ImGui::GetBackgroundDrawList(), io.DisplaySize.x, io.DisplaySize.y);
    _gizmos.Draw(painter, _commands, _queries, _paths, camera);
}

void DevOverlay::SpawnUnderMouse() {
    const ImGuiIO& io = ImGui::GetIO();
    // WantCaptureMouse is set while ImGui uses the mouse, so a click on a panel neither spawns
    // anything nor uses up the armed spawn.
    if (_armedSpawn < 0 || io.WantCaptureMouse || !ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
        return;
    }
    const Engine::Camera* camera = Engine::Camera::Main(_game.Scene());
    if (!camera || io.DisplaySize.x <= 0 || io.DisplaySize.y <= 0) {
        return;
    }
    // The reverse of ImGuiPainter's Screen: pixel (200, 150) on an 800 by 600 display gives
    // viewport (0.25, 0.75).
    const Engine::Ray ray = camera->ViewportPointToRay(
        {io.MousePos.x / io.DisplaySize.x, 1.0f - io.MousePos.y / io.DisplaySize.y, 0.0f});
    Engine::RaycastHit hit;
    if (Engine::Physics::Raycast(ray, hit, 200.0f)) {
        SpawnAt(static_cast<Spawn>(_armedSpawn), hit.point);
    }
    // One click uses up the armed spawn, even if the ray hit nothing within 200 units.
    _armedSpawn = -1;
}

} // namespace DevTools
