#include "engine/ui/ui_layout_system.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_layout_group.h"

#include <algorithm>

namespace Engine {

namespace {

size_t Depth(const Node& node) {
    size_t depth = 0;
    for (const Node* parent = node.Parent(); parent; parent = parent->Parent()) {
        ++depth;
    }
    return depth;
}

template <typename T> void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) {
        list.push_back(&item);
    }
}

} // namespace

UiLayoutSystem::UiLayoutSystem(Scene& scene) : SceneService(scene) {
    scene.RegisterPhase(FramePhase::Ui, this);
}

UiLayoutSystem::~UiLayoutSystem() {
    GetScene().UnregisterPhase(FramePhase::Ui, this);
}

void UiLayoutSystem::AddCanvas(Canvas& canvas) {
    AddOnce(_canvases, canvas);
}

void UiLayoutSystem::RemoveCanvas(Canvas& canvas) {
    std::erase(_canvases, &canvas);
}

void UiLayoutSystem::AddLayoutGroup(HorizontalLayoutGroup& group) {
    AddOnce(_groups, group);
}

void UiLayoutSystem::RemoveLayoutGroup(HorizontalLayoutGroup& group) {
    std::erase(_groups, &group);
}

std::vector<Canvas*> UiLayoutSystem::RootCanvasesBottomToTop() const {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : _canvases) {
        if (canvas->IsRootCanvas()) {
            roots.push_back(canvas);
        }
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return roots;
}

void UiLayoutSystem::Layout() {
    // Layout calls no game code, so the lists cannot change under the loops.
    for (Canvas* canvas : _canvases) {
        canvas->Refresh();
    }
    std::vector<HorizontalLayoutGroup*> groups = _groups;
    std::stable_sort(groups.begin(), groups.end(),
                     [](const HorizontalLayoutGroup* a, const HorizontalLayoutGroup* b) {
                         return Depth(a->GetNode()) < Depth(b->GetNode());
                     });
    for (HorizontalLayoutGroup* group : groups) {
        group->Rebuild();
    }
}

void UiLayoutSystem::RunPhase(FramePhase phase) {
    if (phase == FramePhase::Ui) {
        Layout();
    }
}

} // namespace Engine
