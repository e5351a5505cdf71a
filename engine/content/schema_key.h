#pragma once

#include <string_view>

namespace Engine {

// The key by which a content file names the JSON Schema an editor checks it against
// ({"$schema": "../schema/LevelsSet.schema.json", ...}). Loaders accept it at the top of any document and
// ignore it.
inline constexpr std::string_view kSchemaKey = "$schema";

} // namespace Engine
