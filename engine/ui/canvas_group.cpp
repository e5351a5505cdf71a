/*
 * Holds the settings of a canvas group and answers what the groups on a node and above it add up
 * to. The three static queries share one upward walk and differ only in how they combine the
 * groups; with no enabled group they give true, true and 1.
 */
#include "engine/ui/canvas_group.h"
#include "engine/content/field_visitor.h"
#include "engine/core/mathf.h"
#include "engine/scene/node.h"

#include <cmath>

namespace Engine {

void CanvasGroup::Reflect(FieldVisitor& visitor) {
    visitor.Field("alpha", _alpha).Range(0.0f, 1.0f);
    visitor.Field("interactable", _interactable);
    visitor.Field("blocksRaycasts", _blocksRaycasts);
    visitor.Field("ignoreParentGroups", _ignoreParentGroups);
}

namespace {

// Calls visit for every enabled group from the node up, until one that ignores its parents.
template <typename F> void ForEachCountingGroup(const Node& node, F&& visit) {
    for (const Node* current = &node; current; current = current->Parent()) {
        bool stop = false;
        for (const CanvasGroup* group : current->GetComponents<CanvasGroup>()) {
            if (!group->IsActiveAndEnabled()) {
                continue;
            }
            visit(*group);
            // The walk stops only after the whole node is done, so other groups beside the one
            // that ignores its parents still count.
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop) {
            return;
        }
    }
}

} // namespace

void CanvasGroup::SetAlpha(float alpha) {
    // NaN and infinities become fully opaque; finite values are clamped, so 7 gives 1 and -1 gives
    // 0.
    _alpha = std::isfinite(alpha) ? Mathf::Clamp01(alpha) : 1.0f;
}

bool CanvasGroup::AllowsInteraction(const Node& node) {
    bool allowed = true;
    ForEachCountingGroup(node, [&](const CanvasGroup& group) { allowed = allowed && group.Interactable(); });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const Node& node) {
    bool allowed = true;
    ForEachCountingGroup(node,
                         [&](const CanvasGroup& group) { allowed = allowed && group.BlocksRaycasts(); });
    return allowed;
}

float CanvasGroup::EffectiveAlpha(const Node& node) {
    float alpha = 1.0f;
    // Two nested groups at 0.5 each give 0.25.
    ForEachCountingGroup(node, [&](const CanvasGroup& group) { alpha *= group.Alpha(); });
    return alpha;
}

} // namespace Engine
