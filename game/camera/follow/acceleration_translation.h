#pragma once

#include "game/camera/follow/follow_translation_pattern.h"

namespace Packages::Cam::Scripts {

// The camera speeds up towards its goal by acceleration up to maxSpeed, never lags more than maxDistance
// behind it, and starts again from rest each time it catches up. The speed lives in this asset, so every
// follow that shares the asset shares it (and each of their steps accelerates it).
class AccelerationTranslation : public FollowTranslationPattern {
public:
    float acceleration = 10.0f;
    float maxSpeed = 20.0f;
    float maxDistance = 3.0f;

    // One step over the current frame time.
    Engine::Vec3 Use(Engine::Vec3 position, Engine::Vec3 target) override;
    // Back to rest.
    void Reset() override { _speed = 0.0f; }
    float Speed() const { return _speed; }

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    float _speed = 0.0f;
};

} // namespace Packages::Cam::Scripts
