/*
 * Keeps the layer collision matrix of a physics world as one 32-bit mask per layer, where bit b of
 * a mask stands for contact with layer b. Writes set or clear both mirrored bits, so the answer is
 * the same whichever layer comes first, and raise a version counter when something changed.
 */
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/layers.h"

#include <string>

namespace Engine {

namespace {

bool ValidLayer(int layer, const char* operation) {
    if (layer >= 0 && layer < Layers::Count) {
        return true;
    }
    Log::Error(std::string("PhysicsWorld::") + operation + ": layer " + std::to_string(layer) +
               " is outside 0.." + std::to_string(Layers::Count - 1));
    return false;
}

} // namespace

static_assert(Layers::Count == 32, "the collision matrix keeps one bit per layer");

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (!ValidLayer(layerA, "SetLayerCollision") || !ValidLayer(layerB, "SetLayerCollision")) {
        return;
    }
    // Returning here keeps the version still, so repeating a setting does not trigger a re-filter
    // of the pairs.
    if (collide == !GetIgnoreLayerCollision(layerA, layerB)) {
        return;
    }
    if (collide) {
        _collisionMasks[layerA] |= 1u << layerB;
        _collisionMasks[layerB] |= 1u << layerA;
    } else {
        // Ignoring layers 3 and 5 clears bit 5 of mask 3 here and bit 3 of mask 5 below.
        _collisionMasks[layerA] &= ~(1u << layerB);
        _collisionMasks[layerB] &= ~(1u << layerA);
    }
    ++_collisionVersion;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (!ValidLayer(layerA, "GetIgnoreLayerCollision") || !ValidLayer(layerB, "GetIgnoreLayerCollision")) {
        return false;
    }
    return (_collisionMasks[layerA] & (1u << layerB)) == 0;
}

uint32_t PhysicsWorld::LayerCollisionMask(int layer) const {
    return layer >= 0 && layer < Layers::Count ? _collisionMasks[layer] : 0u;
}

} // namespace Engine
