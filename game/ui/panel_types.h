#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Ui {

// The screen's panels, the fade, the game's button and the settings drawer, and the operations their
// designer-bound controls may name.
void RegisterPanelTypes(Engine::TypeRegistry& registry);

} // namespace Ui
