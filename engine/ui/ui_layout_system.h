#pragma once

#include "engine/scene/scene_service.h"

#include <vector>

namespace Engine {

class Canvas;
class HorizontalLayoutGroup;

// The interface's layout pass, first in the UI phase: root canvases follow the screen, then layout
// groups place their children (outer groups before inner ones). Also the list of canvases the event
// system hit-tests.
class UiLayoutSystem : public SceneService {
public:
    explicit UiLayoutSystem(Scene& scene);
    ~UiLayoutSystem() override;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddLayoutGroup(HorizontalLayoutGroup& group);
    void RemoveLayoutGroup(HorizontalLayoutGroup& group);

    // Enabled root canvases from bottom to top: by sorting order, then in the order they were enabled.
    // Fills the caller's list (cleared first), so a caller keeping it allocates nothing once it has grown.
    void RootCanvasesBottomToTop(std::vector<Canvas*>& roots) const;

    // Canvases, then layout groups, now.
    void Layout();

    void RunPhase(FramePhase phase) override;

private:
    std::vector<Canvas*> _canvases;
    std::vector<HorizontalLayoutGroup*> _groups;
    // Layout's working copy of _groups, sorted outer groups first; kept so a frame allocates nothing.
    std::vector<HorizontalLayoutGroup*> _outerGroupsFirst;
};

} // namespace Engine
