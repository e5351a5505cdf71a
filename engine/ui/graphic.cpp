/*
 * Passes a graphic's colour and raycast flag to a visitor and ties it to its node: creating the
 * graphic makes sure of a RectTransform, and the canvas is searched for on each call, so
 * reparenting needs no update here.
 */
#include "engine/ui/graphic.h"
#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

void Graphic::Reflect(FieldVisitor& visitor) {
    visitor.Field("color", _color);
    visitor.Field("raycastTarget", _raycastTarget);
}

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
