/*
 * Fills the type registry for the whole game, mostly by passing it to one function per area, with
 * a few types registered directly. It also names the scene document that content must contain and
 * the component expected in it. That component is the states manager, whose own content check then
 * asks for the flow's states, the installers' instances and the panels' buttons.
 */
#include "game/composition/game_types.h"

#include "engine/content/type_registry.h"
#include "game/analytics/analytics_types.h"
#include "game/analytics/level_analytics_types.h"
#include "game/camera/camera_types.h"
#include "game/character/character_types.h"
#include "game/character/perfect_hit_types.h"
#include "game/composition/load_game.h"
#include "game/effects/feedback_types.h"
#include "game/effects/shatter_types.h"
#include "game/fsm/fsm_types.h"
#include "game/haptics/haptic_types.h"
#include "game/input/input_types.h"
#include "game/level/level_types.h"
#include "game/navigation/move_types.h"
#include "game/obstacles/jump.h"
#include "game/obstacles/obstacle_types.h"
#include "game/pool/pool_types.h"
#include "game/states/flow_types.h"
#include "game/states/game_states_manager.h"
#include "game/states/transition_types.h"
#include "game/ui/animated_text_types.h"
#include "game/ui/marker_types.h"
#include "game/ui/panel_types.h"
#include "game/ui/progress_types.h"
#include "game/utilities/coroutine_runner.h"
#include "game/utilities/finders/finder_types.h"

namespace Game {

void RegisterGameTypes(Engine::TypeRegistry& registry) {
    // The game states are abstract until the flow's concrete states land; the manager finds them on
    // its node.
    registry.Register<States::GameStatesManager>();
    registry.Register<Utilities::CoroutineRunner>();
    // A new type in an existing area goes into that area's function; only a new area needs an
    // include and a call here.
    Level::RegisterLevelTypes(registry);
    Pool::RegisterPoolTypes(registry);
    Utilities::Finders::RegisterFinderTypes(registry);
    Gameplay::Obstacles::RegisterObstacleTypes(registry);
    Cam::Scripts::RegisterCameraTypes(registry);
    // Analytics is registered in two calls, the level part here and the rest further down; both
    // are needed.
    Services::Analytics::RegisterLevelAnalyticsTypes(registry);
    Internal::FSM::Scripts::RegisterFsmTypes(registry);
    Packages::Move::Scripts::RegisterMoveTypes(registry);
    Gameplay::Character::RegisterCharacterTypes(registry);
    Controllers::RegisterInputTypes(registry);
    // The same literal is passed to RequireDocument below, so the two must change together;
    // renaming the class alters neither.
    registry.Register<States::GameStatesManager>("GameStatesManager");
    // The game is composed from this scene (see Composition::LoadGame): content without it cannot play.
    registry.RequireDocument(std::string(Composition::GameScenePath), "GameStatesManager");
    registry.Register<Utilities::CoroutineRunner>("CoroutineRunner");
    // Registered directly, not through an area function; a racer's Unit looks for this component
    // on its root node.
    registry.Register<Gameplay::Jump>("Jump");
    Services::RegisterAnalyticsTypes(registry);
    Ui::RegisterAnimatedTextTypes(registry);
    Packages::Explosion::RegisterShatterTypes(registry);
    Ui::RegisterMarkerTypes(registry);
    Ui::RegisterPanelTypes(registry);
    States::RegisterFlowTypes(registry);
    Ui::RegisterProgressTypes(registry);
    Gameplay::Transitions::RegisterTransitionTypes(registry);
    Gameplay::Feedbacks::RegisterFeedbackTypes(registry);
    Haptic::Scripts::RegisterHapticTypes(registry);
    // Shares a namespace with RegisterCharacterTypes but is a separate call, so the earlier one
    // does not stand in for it.
    Gameplay::Character::RegisterPerfectHitTypes(registry);
}

} // namespace Game
