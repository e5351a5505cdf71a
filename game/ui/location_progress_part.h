#pragma once

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "game/pool/pool_object.h"

namespace Engine {
class Image;
} // namespace Engine

namespace Ui::Components {

// One level's segment of the location row, tinted completed, current or locked.
class LocationProgressPart : public Pool::PoolObject {
public:
    Engine::Ref<Engine::Image> image;

    void SetColor(Engine::ColorRGBA8 color);

    void Reflect(Engine::FieldVisitor& visitor) override;
};

} // namespace Ui::Components
