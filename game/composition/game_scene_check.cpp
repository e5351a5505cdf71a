#include "engine/content/content_check.h"
#include "engine/scene/node.h"
#include "game/composition/composition_root.h"
#include "game/states/a_state.h"
#include "game/states/complete_state.h"
#include "game/states/game_over_state.h"
#include "game/states/game_states_manager.h"
#include "game/ui/button.h"
#include "game/ui/complete_panel.h"
#include "game/ui/game_over_panel.h"
#include "game/ui/menu_panel.h"
#include "game/ui/transition_fade_panel.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace States {

namespace {

// A panel the game shows later that starts shown covers the menu and takes its touches.
template <typename Panel>
bool StartsHidden(const std::vector<Engine::Node*>& roots, const char* what, Engine::ContentCheck& check) {
    for (const Engine::Node* root : roots) {
        for (const Panel* panel : root->GetComponentsInChildren<Panel>(true)) {
            if (panel->GetNode().ActiveSelf()) {
                check.Fail("",
                           "the " + std::string(what) + " '" + panel->GetNode().Path() +
                               "' starts shown (\"active\" true); the game shows it when it is needed, and "
                               "shown at the start it covers the menu");
                return false;
            }
        }
    }
    return true;
}

// The way on from a screen: a button on the panel whose press calls `operation` on a `Target`.
template <typename Panel, typename Target>
bool HasWayOn(const std::vector<Engine::Node*>& roots, std::string_view operation, const char* what,
              Engine::ContentCheck& check) {
    const auto calls = [&](const Engine::CallList& list) {
        return std::any_of(list.calls.begin(), list.calls.end(), [&](const Engine::BoundCall& call) {
            return dynamic_cast<const Target*>(call.target.Get()) && call.operation == operation;
        });
    };
    for (const Engine::Node* root : roots) {
        for (const Panel* panel : root->GetComponentsInChildren<Panel>(true)) {
            for (const auto* button :
                 panel->GetNode().template GetComponentsInChildren<Ui::Components::Button>(true)) {
                if (calls(button->upHandler) || calls(button->downHandler)) {
                    return true;
                }
            }
            check.Fail("", "no button on the " + std::string(what) + " '" + panel->GetNode().Path() +
                               "' calls " + std::string(operation) + "; the game would stay on that screen");
            return false;
        }
    }
    return true; // no such panel: reported as a missing instance
}

} // namespace

// The states manager stands for the game's scene: a document with one is the scene the game is composed
// from, so it holds a state for every name the flow switches to and every single instance the installers
// bind (the panels, the roster, the loaders...), with the panels shown later hidden at the start and a
// button on each screen that leads on from it.
void GameStatesManager::CheckContent(Engine::ContentCheck& check) const {
    constexpr int32_t kStates = static_cast<int32_t>(State::MenuToGameTransition) + 1;
    for (int32_t value = 0; value < kStates; ++value) {
        const State state = static_cast<State>(value);
        bool found = false;
        for (const AState* candidate : GetNode().GetComponents<AState>()) {
            found = found || candidate->Name() == state;
        }
        if (!found) {
            check.Fail("", "no " + StateName(state) +
                               " state on the states manager's node; the game flow "
                               "switches to it");
            return;
        }
    }
    for (std::string& problem : Game::Composition::MissingSceneInstances(check.Roots(), GetScene())) {
        check.Fail("", std::move(problem) + " (the game's installers bind one)");
        return;
    }
    if (!StartsHidden<Ui::Panels::CompletePanel>(check.Roots(), "complete panel", check) ||
        !StartsHidden<Ui::Panels::GameOverPanel>(check.Roots(), "game-over panel", check)) {
        return;
    }
    if (!StartsHidden<Ui::Panels::TransitionFadePanel>(check.Roots(), "transition fade", check) ||
        !HasWayOn<Ui::Panels::MenuPanel, GameStatesManager>(check.Roots(), "StartTransitionToGame",
                                                            "menu panel", check) ||
        !HasWayOn<Ui::Panels::CompletePanel, CompleteState>(check.Roots(), "ToMenu", "complete panel",
                                                            check)) {
        return;
    }
    HasWayOn<Ui::Panels::GameOverPanel, GameOverState>(check.Roots(), "ToMenu", "game-over panel", check);
}

} // namespace States
