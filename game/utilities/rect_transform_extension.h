#pragma once

namespace Engine {
class RectTransform;
}

namespace Extensions {

// One-component helpers for interface rectangles (the progress bars use them).
class RectTransformExtension {
public:
    RectTransformExtension() = delete;

    static void SetAnchoredX(Engine::RectTransform& rect, float value);
    static void SetAnchoredY(Engine::RectTransform& rect, float value);
    static void SetSizeDeltaX(Engine::RectTransform& rect, float value);
    static void SetSizeDeltaY(Engine::RectTransform& rect, float value);
};

} // namespace Extensions
