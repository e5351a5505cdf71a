#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Ui {

// The world-anchored markers content can name: snapping, the health bars, the target circle and the
// position clamps.
void RegisterMarkerTypes(Engine::TypeRegistry& registry);

} // namespace Ui
