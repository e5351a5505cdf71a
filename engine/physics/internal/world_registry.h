#pragma once

// Engine-internal: the live physics worlds, so static queries can find the current scene's one.

namespace Engine {
class PhysicsWorld;
}

namespace Engine::PhysicsDetail {

void RegisterWorld(PhysicsWorld* world);
void UnregisterWorld(PhysicsWorld* world);
// The world whose scene clock is the current one, or null.
PhysicsWorld* CurrentWorld();

} // namespace Engine::PhysicsDetail
