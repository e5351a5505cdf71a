#include "engine/bot/bot_skill.h"

namespace Engine {

BotSkill BotSkill::Idle() {
    // An idle bot still taps buttons, so it needs Median's reaction time and aim error.
    BotSkill skill = Median();
    skill.playsRace = false;
    return skill;
}

// Someone new to touch games: slow to notice, a thumb that lands wide of the circle as often as in it,
// short hesitant swipes, and reactions that vary a lot from one moment to the next.
BotSkill BotSkill::Weak() {
    return {true, 0.6f, 2.5f, 0.8f, 0.5f, 0.45f};
}

// A casual player: reacts in about a third of a second, lands near the circle's edge, and needs a
// couple of corrections to bring the aim onto it.
BotSkill BotSkill::Median() {
    return {true, 0.35f, 1.2f, 1.2f, 0.6f, 0.35f};
}

// A practised player: quick and steady reactions, aims close to the middle and swipes most of the way
// in one sure movement.
BotSkill BotSkill::Skilled() {
    return {true, 0.18f, 0.25f, 3.5f, 0.95f, 0.15f};
}

std::optional<BotSkill> BotSkill::Named(std::string_view name) {
    if (name == "idle") {
        return Idle();
    }
    if (name == "weak") {
        return Weak();
    }
    if (name == "median") {
        return Median();
    }
    if (name == "skilled") {
        return Skilled();
    }
    return std::nullopt;
}

} // namespace Engine
