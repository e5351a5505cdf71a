/*
 * Supplies the preset skills and finds them by exact, case-sensitive name.
 */
#include "engine/bot/bot_skill.h"

namespace Engine {

BotSkill BotSkill::Idle() {
    // An idle bot still taps buttons, so it needs Median's reaction time and aim error.
    BotSkill skill = Median();
    skill.playsRace = false;
    return skill;
}

BotSkill BotSkill::Weak() {
    // Values follow the field order: playsRace, reactionSeconds, aimError, dragSpeed.
    return {true, 0.55f, 2.5f, 0.8f};
}

BotSkill BotSkill::Median() {
    return {true, 0.3f, 0.8f, 1.5f};
}

BotSkill BotSkill::Skilled() {
    return {true, 0.16f, 0.3f, 2.5f};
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
