#pragma once

#include "engine/scene/component.h"
#include "engine/tween/sequence.h"
#include "game/utilities/transform_values.h"

namespace Engine {
class Node;
}

namespace Packages::Cam::Scripts::Transitions {

// Takes a camera to a stored placement: a move and a turn that start together.
class CameraTransformTransition : public Engine::Component {
public:
    float moveDuration = 1.0f;
    float rotateDuration = 1.0f;

    Engine::Sequence Run(Engine::Node& camera, const Structures::TransformValues& placement);

    void Reflect(Engine::FieldVisitor& visitor) override;
};

} // namespace Packages::Cam::Scripts::Transitions
