#pragma once

namespace Engine {

class TypeRegistry;

// The interface's content types: Canvas, CanvasScaler, CanvasGroup, RectTransform, Image, Text, Button,
// Slider, HorizontalLayoutGroup.
void RegisterUiTypes(TypeRegistry& registry);

} // namespace Engine
