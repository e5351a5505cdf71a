#include "engine/ui/graphic.h"

#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

RectTransform& Graphic::GetRectTransform() {
    return RectTransform::Of(GetNode());
}

void Graphic::OnCreate() {
    RectTransform::Of(GetNode());
}

Canvas* Graphic::GetCanvas() const {
    return GetNode().GetComponentInParent<Canvas>();
}

} // namespace Engine
