/*
 * Provides a state that records what its manager does to it. Enter, Exit and Initialize append
 * text to one list shared by all recorders, which shows the order of calls across states, so a
 * test clears the list before the part it checks. The tick methods only raise counters and so
 * allocate nothing.
 */
#pragma once

#include "game/states/a_state.h"
#include "game/states/game_states_manager.h"

#include <string>
#include <vector>

namespace FlowTest {

// Every Enter/Exit/Initialize/Name call of the test states, as "label:call:argument@top", where argument
// is the from/to state's label and top the manager's TopState() during the call ("-" for none).
inline std::vector<std::string> g_calls;

class RecordingState : public States::AState {
public:
    RecordingState(States::State name, std::string label) : label(std::move(label)), _name(name) {}

    void Enter(AState* from) override { Record("enter", from); }
    void Exit(AState* to) override { Record("exit", to); }
    void Tick() override { ++ticks; }
    void FixedTick() override { ++fixedTicks; }
    void LateTick() override { ++lateTicks; }
    States::State Name() const override {
        // Off by default, so that a manager looking up names does not fill the list with entries
        // most tests don't compare.
        if (recordNameReads) {
            g_calls.push_back(label + ":name");
        }
        return _name;
    }
    void Initialize(States::GameStatesManager& manager) override {
        g_calls.push_back(label + ":initialize");
        AState::Initialize(manager);
    }

    static std::string LabelOf(const AState* state) {
        const auto* recording = dynamic_cast<const RecordingState*>(state);
        // "-" stands for no state and "?" for a state that is not a RecordingState.
        return recording ? recording->label : (state ? "?" : "-");
    }

    std::string label;
    bool recordNameReads = false;
    int ticks = 0;
    int fixedTicks = 0;
    int lateTicks = 0;

private:
    void Record(const std::string& call, const AState* other) {
        const States::GameStatesManager* manager = Manager();
        g_calls.push_back(label + ":" + call + ":" + LabelOf(other) + "@" +
                          LabelOf(manager ? manager->TopState() : nullptr));
    }

    States::State _name;
};

} // namespace FlowTest
