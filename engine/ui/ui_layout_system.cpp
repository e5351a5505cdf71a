/*
 * Tracks canvases and layout groups by plain pointers it does not own, and lays them out when the
 * scene runs the Ui phase. Construction registers for that phase and destruction unregisters.
 * Whoever adds a canvas or group must remove it before it goes away, since Layout dereferences
 * each entry.
 */
#include "engine/ui/ui_layout_system.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_layout_group.h"

#include <algorithm>

namespace Engine {

namespace {

// Counts ancestors: 0 for a node without a parent, 2 for a grandchild of one.
size_t Depth(const Node& node) {
    size_t depth = 0;
    for (const Node* parent = node.Parent(); parent; parent = parent->Parent()) {
        ++depth;
    }
    return depth;
}

// Stable and in place (std::stable_sort takes a buffer from the heap): the lists are short and sorted
// every frame.
template <typename T, typename Less> void InsertionSort(std::vector<T*>& list, Less less) {
    for (size_t i = 1; i < list.size(); ++i) {
        T* item = list[i];
        size_t j = i;
        // Equal items never pass each other, because less is strict. For orders A2, B1, C1, B
        // moves ahead of A, then C passes A and stops at B, giving B, C, A.
        for (; j > 0 && less(item, list[j - 1]); --j) {
            list[j] = list[j - 1];
        }
        list[j] = item;
    }
}

template <typename T> void AddOnce(std::vector<T*>& list, T& item) {
    // Adding an item again changes nothing, so it keeps its first position, which breaks ties in
    // the sorts.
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

void UiLayoutSystem::RootCanvasesBottomToTop(std::vector<Canvas*>& roots) const {
    roots.clear();
    for (Canvas* canvas : _canvases) {
        if (canvas->IsRootCanvas()) {
            roots.push_back(canvas);
        }
    }
    InsertionSort(roots,
                  [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
}

void UiLayoutSystem::Layout() {
    // Layout calls no game code, so the lists cannot change under the loops.
    for (Canvas* canvas : _canvases) {
        canvas->Refresh();
    }
    // Sorting a copy leaves _groups in the order of registration, and assign reuses the capacity
    // of earlier frames.
    _outerGroupsFirst.assign(_groups.begin(), _groups.end());
    InsertionSort(_outerGroupsFirst, [](const HorizontalLayoutGroup* a, const HorizontalLayoutGroup* b) {
        return Depth(a->GetNode()) < Depth(b->GetNode());
    });
    // An outer group places its children, and an inner group may sit under one of them, so its own
    // rectangle has to be settled first.
    for (HorizontalLayoutGroup* group : _outerGroupsFirst) {
        group->Rebuild();
    }
}

void UiLayoutSystem::RunPhase(FramePhase phase) {
    if (phase == FramePhase::Ui) {
        Layout();
    }
}

} // namespace Engine
