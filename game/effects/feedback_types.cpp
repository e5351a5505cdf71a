/*
 * Links the type names used in content to the C++ component classes, with one registration per
 * class. The headers are included because the registration templates are given the classes
 * themselves, not just forward declarations.
 */
#include "game/effects/feedback_types.h"

#include "engine/content/type_registry.h"
#include "game/effects/animated_text_feedback.h"
#include "game/effects/complete_effect.h"
#include "game/effects/constant_rotator.h"
#include "game/effects/effect_feedback.h"
#include "game/effects/effect_spawner.h"
#include "game/effects/effects_controller.h"
#include "game/effects/follow_target.h"
#include "game/effects/obstacle_take_damage_feedbacks.h"
#include "game/effects/scale_feedback.h"
#include "game/effects/show_with_animation.h"
#include "game/effects/slow_motion_animation.h"
#include "game/effects/slow_motion_controller.h"
#include "game/effects/transform_setup.h"
#include "game/effects/unit_feedbacks.h"
#include "game/effects/win_effect.h"

namespace Gameplay::Feedbacks {

// A feedback component added to this group needs both its include and a line here before content
// can name it through this function. The strings are separate from the class names: renaming a
// class leaves its string alone, while changing a string cuts off content that still uses the old
// one. They carry no namespace, even for the Spawners, Others and SlowMotion types, so each short
// name has to be unique.
void RegisterFeedbackTypes(Engine::TypeRegistry& registry) {
    registry.Register<UnitFeedbacks>("UnitFeedbacks");
    registry.Register<ObstacleTakeDamageFeedbacks>("ObstacleTakeDamageFeedbacks");
    registry.Register<EffectFeedback>("EffectFeedback");
    registry.Register<Spawners::EffectSpawner>("EffectSpawner");
    registry.Register<EffectsController>("EffectsController");
    registry.Register<AnimatedTextFeedback>("AnimatedTextFeedback");
    registry.Register<ScaleFeedback>("ScaleFeedback");
    registry.Register<Packages::SlowMotion::SlowMotionAnimation>("SlowMotionAnimation");
    registry.Register<Packages::SlowMotion::SlowMotionController>("SlowMotionController");
    registry.Register<WinEffect>("WinEffect");
    registry.Register<CompleteEffect>("CompleteEffect");
    registry.Register<ShowWithAnimation>("ShowWithAnimation");
    registry.Register<Others::ConstantRotator>("ConstantRotator");
    registry.Register<Others::FollowTarget>("FollowTarget");
    registry.Register<Others::TransformSetup>("TransformSetup");
}

} // namespace Gameplay::Feedbacks
