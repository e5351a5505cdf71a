#include "engine/animation/animator.h"
#include "engine/animation/animator_graph_asset.h"
#include "engine/animation/animator_graph_reach.h"
#include "engine/content/content_check.h"
#include "game/character/animator_hash.h"
#include "game/character/player_animation_controller.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace Gameplay::Character {

namespace {

bool Fires(const Engine::AnimatorState& state, std::string_view event) {
    return std::any_of(state.events.begin(), state.events.end(),
                       [&](const Engine::AnimationEvent& placed) { return placed.handler == event; });
}

} // namespace

// The racer chops on its model's swing: without a state whose clip fires "Attack" and "FinishAttack" no
// blow would ever land and the race could not end. And the swing has to stay in reach while the racer
// races: the code then only sets Move and Attack (Victory, Lose and Reset come at the race's end), so
// from every state those lead to, they must lead back to the swing.
void PlayerAnimationController::CheckContent(Engine::ContentCheck& check) const {
    const Engine::Animator* model = animator.Get();
    // A template's animator plays nothing yet: its graph is the asset's.
    const Engine::AnimatorGraphAsset* asset = model ? model->GraphAsset() : nullptr;
    const Engine::AnimatorGraph* graph = asset ? asset->Graph().get() : nullptr;
    if (!graph) {
        return;
    }
    const auto states = graph->States();
    constexpr std::array<std::string_view, 2> kEvents = {"Attack", "FinishAttack"};
    for (const std::string_view event : kEvents) {
        const bool fired = std::any_of(states.begin(), states.end(), [&](const Engine::AnimatorState& state) {
            return Fires(state, event);
        });
        if (!fired) {
            check.Fail("animator", "no state of the model's animator graph fires the \"" +
                                       std::string(event) + "\" event; the racer's swing would never land");
            return;
        }
    }
    const auto params = graph->Parameters();
    const Engine::AnimatorGraphReach reach(*graph, [&](int parameter) {
        const int32_t hash = params[static_cast<size_t>(parameter)].nameHash;
        return hash == AnimatorHash::Move || hash == AnimatorHash::Attack || hash == AnimatorHash::MoveSpeed;
    });
    const auto swings = [&](int state) { return Fires(states[static_cast<size_t>(state)], kEvents[0]); };
    for (const Engine::AnimatorLayer& layer : graph->Layers()) {
        const auto layerStates =
            states.subspan(static_cast<size_t>(layer.firstState), static_cast<size_t>(layer.stateCount));
        if (std::none_of(layerStates.begin(), layerStates.end(),
                         [&](const Engine::AnimatorState& state) { return Fires(state, kEvents[0]); })) {
            continue;
        }
        const std::vector<bool> inRace = reach.From(layer.defaultState);
        for (size_t state = 0; state < inRace.size(); ++state) {
            const int index = static_cast<int>(state);
            if (inRace[state] && !reach.Leads(index, swings)) {
                check.Fail("animator",
                           "in " + asset->Path() + " at " +
                               Engine::AnimatorGraphReach::Pointer(*graph, index) + "/transitions, " +
                               "state \"" + states[state].name +
                               "\" has no way on Move and Attack to a state that fires \"Attack\": "
                               "a racer that enters it would never swing again");
                return;
            }
        }
    }
}

} // namespace Gameplay::Character
