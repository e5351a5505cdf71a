#pragma once

#include "engine/content/asset.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/camera/effects/shake_tween.h"

namespace Packages::Cam::Scripts {

// Starts its shake on its own node, a child of the camera resting at local (0, 0, 0). One shake at a
// time: a new Run kills the running one where it is (it does not go back to its start), so the new shake
// starts from the displaced position.
class CameraShakeLauncher : public Engine::Component {
public:
    Engine::AssetRef<ShakeTween> shake;

    // The started shake; an empty handle, with an error, without a shake asset.
    Engine::Tween Run();
    // Kills the shake and puts the node back at its rest position.
    void Reset();

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    Engine::Tween _launched;
};

} // namespace Packages::Cam::Scripts
