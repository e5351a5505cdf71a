#include "engine/animation/animator.h"
#include "engine/animation/animator_graph_asset.h"
#include "engine/content/content_check.h"
#include "game/character/player_animation_controller.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace Gameplay::Character {

// The racer chops on its model's swing: without a state whose clip fires "Attack" and "FinishAttack" no
// blow would ever land and the race could not end.
void PlayerAnimationController::CheckContent(Engine::ContentCheck& check) const {
    const Engine::Animator* model = animator.Get();
    // A template's animator plays nothing yet: its graph is the asset's.
    const Engine::AnimatorGraphAsset* asset = model ? model->GraphAsset() : nullptr;
    const Engine::AnimatorGraph* graph = asset ? asset->Graph().get() : nullptr;
    if (!graph) {
        return;
    }
    constexpr std::array<std::string_view, 2> kEvents = {"Attack", "FinishAttack"};
    for (const std::string_view event : kEvents) {
        const auto states = graph->States();
        const bool fired = std::any_of(states.begin(), states.end(), [&](const Engine::AnimatorState& state) {
            return std::any_of(state.events.begin(), state.events.end(),
                               [&](const Engine::AnimationEvent& placed) { return placed.handler == event; });
        });
        if (!fired) {
            check.Fail("animator", "no state of the model's animator graph fires the \"" +
                                       std::string(event) + "\" event; the racer's swing would never land");
            return;
        }
    }
}

} // namespace Gameplay::Character
