#pragma once

namespace Engine {

class TypeRegistry;

// The render model's content types: Material (asset), Renderer, Light, Outline, ParticleSystem,
// PostProcessVolume.
void RegisterRenderTypes(TypeRegistry& registry);

} // namespace Engine
