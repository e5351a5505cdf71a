#include "engine/content/content_check.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/button.h"

#include <string>

namespace Ui::Components {

// Between point anchors a RectTransform's sizeDelta is the element's size: a button with none on an axis
// can never be pressed, and a flow that waits on it (the continue button) would hold the game for ever.
void Button::CheckContent(Engine::ContentCheck& check) const {
    const auto* rect = GetNode().GetComponent<Engine::RectTransform>();
    if (!rect) {
        return;
    }
    const Engine::Vec2 anchorMin = rect->AnchorMin();
    const Engine::Vec2 anchorMax = rect->AnchorMax();
    const Engine::Vec2 size = rect->SizeDelta();
    const bool pointX = anchorMin.x == anchorMax.x;
    const bool pointY = anchorMin.y == anchorMax.y;
    if ((pointX && !(size.x > 0.0f)) || (pointY && !(size.y > 0.0f))) {
        check.FailOn(*rect, "sizeDelta", "a button needs a size above 0 to be pressed (between point anchors "
                                         "sizeDelta is its size)");
    }
}

} // namespace Ui::Components
