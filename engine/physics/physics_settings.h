#pragma once

#include "engine/content/asset.h"
#include "engine/core/vector3.h"

#include <string>
#include <vector>

namespace Engine {

class PhysicsWorld;

// The physics settings of a scene's world as content (content/settings/physics.json):
//   {"type": "PhysicsSettings", "fields": {"gravity": [0, -9.81, 0], "queriesHitTriggers": true,
//    "ignoredLayerPairs": [["Player", "Enemy"]]}}
// Layers are named as in the layer settings, which are applied first: a name no layer has, or a pair that is
// not two names, fails the load. Every pair not listed collides.
class PhysicsSettings final : public Asset {
public:
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    std::vector<std::vector<std::string>> ignoredLayerPairs;

    void Reflect(FieldVisitor& visitor) override;
    std::string Validate() const override;
    // Sets the world's gravity, trigger setting and whole collision matrix (all pairs collide except the
    // listed ones). A pair whose names stopped naming layers since the load is logged and skipped. A new
    // world starts from the defaults of this type.
    void ApplyTo(PhysicsWorld& world) const;
};

} // namespace Engine
