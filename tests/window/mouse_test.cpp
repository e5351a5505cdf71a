// The mouse as the finger: SDL events pushed onto the window's queue reach the game as a touch.
#include "window_fixture.h"

#include "engine/ui/rect_transform.h"
#include "engine/window/game_window.h"
#include "game/character/deal_damage_info.h"
#include "game/character/player.h"
#include "game/character/unit_event_channel.h"
#include "game/character/units_controller.h"
#include "game/character/units_progression_calculator.h"

#include <SDL.h>

namespace WindowTests {
namespace {

using Engine::Vec2;

class WindowMouse : public WindowGame {
protected:
    // A left-button event at a screen point (pixels from the bottom-left), as the window reports it.
    void Push(Uint32 type, Vec2 screen) {
        SDL_Event event{};
        const int x = static_cast<int>(screen.x);
        const int y = static_cast<int>(static_cast<float>(Height) - screen.y);
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = SDL_GetWindowID(_play->Window().Handle());
            event.motion.x = x;
            event.motion.y = y;
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.windowID = SDL_GetWindowID(_play->Window().Handle());
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
        }
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
};

TEST_F(WindowMouse, ClickingStartThenHoldingAndDraggingRacesAndChopsATree) {
    Start(false);
    Frames(3);
    ASSERT_EQ(CurrentState(), States::State::Menu);
    Engine::Node* start = FindNamed(Scene(), "StartButton");
    ASSERT_NE(start, nullptr);
    const Vec2 button = start->GetComponent<Engine::RectTransform>()->WorldRect().Center();
    Push(SDL_MOUSEBUTTONDOWN, button);
    Frames(2);
    Push(SDL_MOUSEBUTTONUP, button);
    for (int i = 0; i < 240 && CurrentState() != States::State::Game; ++i) {
        Frames(1);
    }
    ASSERT_EQ(CurrentState(), States::State::Game) << "the click on the start button did not start a race";

    // The racer runs while the finger is down; a small drag on the way turns the view a little.
    const auto* units = Scene().FindComponent<Gameplay::Character::UnitsController>(true);
    ASSERT_NE(units, nullptr);
    Gameplay::Character::Player* player = units->Player();
    ASSERT_NE(player, nullptr);
    int hits = 0;
    struct Counter {};
    Counter key;
    player->EventChannel()->DamageDealt.Add(&key, [&](const Gameplay::Character::DealDamageInfo& info) {
        hits += info.Dealer.Get() == player ? 1 : 0;
    });
    const Vec2 finger{Width * 0.5f, Height * 0.3f};
    Push(SDL_MOUSEBUTTONDOWN, finger);
    for (int i = 0; i < 10; ++i) {
        Push(SDL_MOUSEMOTION, {finger.x + static_cast<float>(i), finger.y});
        Frames(1);
    }
    for (int i = 0; i < 60 * 20 && hits == 0; ++i) {
        Frames(1);
    }
    Push(SDL_MOUSEBUTTONUP, {finger.x + 10, finger.y});
    Frames(1);
    player->EventChannel()->DamageDealt.Remove(&key);
    EXPECT_GT(hits, 0) << "holding the mouse down through the race never chopped a tree";
    EXPECT_FALSE(_play->Window().Input()->PointerDown());
}

} // namespace
} // namespace WindowTests
