#pragma once

#include "engine/scene/component.h"

namespace Engine {

class Node;

// Fades and locks a whole interface subtree: alpha multiplies down the tree; a group that is not
// interactable makes the controls below ignore presses; one that does not block raycasts lets the
// pointer through everything below. A group with ignoreParentGroups stops the groups above it from
// counting. Disabled groups count for nothing.
class CanvasGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

    // Designer fields: "alpha" (0..1), "interactable", "blocksRaycasts", "ignoreParentGroups".
    void Reflect(FieldVisitor& visitor) override;

    // What the groups on a node and its ancestors allow.
    static bool AllowsInteraction(const Node& node);
    static bool AllowsRaycasts(const Node& node);
    static float EffectiveAlpha(const Node& node);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace Engine
