#pragma once

namespace Engine {

// A blend in progress on a layer: how far it has come (0..1) and how long it lasts in seconds. All zero
// when the layer is not blending.
struct AnimatorTransitionInfo {
    float normalizedTime = 0.0f;
    float duration = 0.0f;
    bool anyState = false;
};

} // namespace Engine
