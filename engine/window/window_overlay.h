#pragma once

namespace Engine {

// A development overlay drawn with Dear ImGui on top of the game; F1 shows and hides it.
class WindowOverlay {
public:
    virtual ~WindowOverlay() = default;
    // Once per frame before the game's Tick (e.g. reload content).
    virtual void BeforeFrame() {}
    // Inside the ImGui frame, after the world and the interface are drawn, only while shown.
    virtual void Draw() = 0;
};

} // namespace Engine
