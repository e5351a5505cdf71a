/*
 * Ties the camera class names used in content files to their C++ classes, all in one function. The
 * classes live in several namespaces, so the calls are grouped by namespace and using directives
 * open them step by step. A new camera type that content names needs its header and a line here.
 */
#include "game/camera/camera_types.h"

#include "engine/content/type_registry.h"
#include "game/camera/cameras_switcher.h"
#include "game/camera/effects/camera_shake_launcher.h"
#include "game/camera/effects/camera_zoom_launcher.h"
#include "game/camera/effects/shake_coroutine.h"
#include "game/camera/effects/shake_tween.h"
#include "game/camera/effects/zoom_tween.h"
#include "game/camera/follow/acceleration_translation.h"
#include "game/camera/follow/axis_constraint.h"
#include "game/camera/follow/camera_field_of_view_fit.h"
#include "game/camera/follow/camera_follow.h"
#include "game/camera/follow/camera_orthographic_fit.h"
#include "game/camera/follow/fixed_translation.h"
#include "game/camera/rig/camera_controller.h"
#include "game/camera/transitions/camera_transform_transition.h"
#include "game/camera/transitions/camera_transition_controller.h"
#include "game/camera/transitions/forward_transition.h"
#include "game/camera/transitions/to_crash_transition.h"
#include "game/camera/transitions/to_raft_transition.h"
#include "game/camera/tuning/camera_setup.h"
#include "game/camera/tuning/third_person_camera.h"

namespace Cam::Scripts {

void RegisterCameraTypes(Engine::TypeRegistry& registry) {
    // The string is a separate literal, so renaming a class leaves content working as long as its
    // string stays the same.
    registry.Register<CamerasSwitcher>("CamerasSwitcher");

    using namespace Packages::Cam::Scripts;
    // The directive above lasts to the end of this function. A class of the same name in the
    // enclosing Cam::Scripts would still be chosen first, without an error.
    registry.Register<CameraController>("CameraController");
    registry.Register<CameraFollow>("CameraFollow");
    registry.Register<CameraOrthographicFit>("CameraOrthographicFit");
    registry.Register<CameraPerspectiveFit>("CameraPerspectiveFit");
    registry.Register<FixedTranslation>("FixedTranslation");
    registry.Register<AccelerationTranslation>("AccelerationTranslation");
    registry.Register<AxisConstraint>("AxisConstraint");
    registry.Register<ShakeTween>("ShakeTween");
    registry.Register<ZoomTween>("ZoomTween");
    registry.Register<ShakeCoroutine>("ShakeCoroutine");
    registry.Register<CameraShakeLauncher>("CameraShakeLauncher");
    registry.Register<CameraZoomLauncher>("CameraZoomLauncher");

    using namespace Packages::Cam::Scripts::Transitions;
    // Both directives are in force from here, so a class name found in both of their namespaces
    // would be ambiguous and fail to compile.
    registry.Register<ForwardTransition>("ForwardTransition");
    registry.Register<ToRaftTransition>("ToRaftTransition");
    registry.Register<ToCrashTransition>("ToCrashTransition");
    registry.Register<CameraTransformTransition>("CameraTransformTransition");
    registry.Register<CameraTransitionController>("CameraTransitionController");

    // Written in full because no directive opens the Internal namespace.
    registry.Register<Internal::Cam::Scripts::CameraSetup>("CameraSetup");
    registry.Register<Internal::Cam::Scripts::ThirdPersonCamera>("ThirdPersonCamera");
}

} // namespace Cam::Scripts
