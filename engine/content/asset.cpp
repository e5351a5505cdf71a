#include "engine/content/asset.h"

namespace Engine {

void Asset::Reflect(FieldVisitor& /*visitor*/) {}

} // namespace Engine
