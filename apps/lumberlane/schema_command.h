#pragma once

#include <filesystem>

namespace Engine {
class TypeRegistry;
}

namespace Lumberlane {

// `lumberlane schema [DIR]`: writes the JSON Schema of every content document kind into the folder
// (made when missing) and removes the *.schema.json files there that no kind has any more, so the folder
// is exactly what the registered types declare. Prints what it wrote; returns the exit status.
int WriteSchemas(const std::filesystem::path& folder, const Engine::TypeRegistry& registry);

} // namespace Lumberlane
