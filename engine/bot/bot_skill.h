#pragma once

#include <optional>
#include <string_view>

namespace Engine {

// How well the bot player plays: how long it takes to react to what appears on the screen and how far
// its finger misses what it aims at. The bot draws each reaction and each miss from its seeded source
// around these values, so two bots of one skill and seed play the same race.
struct BotSkill {
    // Whether the bot plays the race at all. An idle bot presses the menu's and the result panels'
    // buttons and otherwise leaves the screen alone: its racer stands still.
    bool playsRace = true;
    // Mean seconds between something changing on the screen and the bot acting on it.
    float reactionSeconds = 0.3f;
    // Mean miss of an aimed point, as a fraction of the target's radius (buttons: of half their size).
    float aimError = 0.5f;
    // How fast the finger swipes when it corrects the aim, in screen heights per second.
    float dragSpeed = 1.5f;
    // How much of the distance it sees between the aim and the aimed point one swipe covers: a hand that
    // cannot be sure how far the view will turn stops short rather than overshoot (past the aimed point
    // the view may leave the tree or meet the end of its turn), and a surer hand stops less short.
    float swipeReach = 0.75f;
    // How much one reaction differs from the next, as a fraction of the mean either way.
    float reactionSpread = 0.3f;

    static BotSkill Idle();
    static BotSkill Weak();
    static BotSkill Median();
    static BotSkill Skilled();
    // "idle", "weak", "median" or "skilled"; nothing for any other name.
    static std::optional<BotSkill> Named(std::string_view name);
};

} // namespace Engine
