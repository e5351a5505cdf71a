#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Ui {

// The race progress bars and the location row content can name.
void RegisterProgressTypes(Engine::TypeRegistry& registry);

} // namespace Ui
