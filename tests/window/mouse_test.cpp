// The mouse as the finger: SDL events pushed onto the window's queue reach the game as a touch.
#include "window_fixture.h"

#include "engine/camera/screen.h"
#include "engine/input/input.h"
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

// Input takes the real route through SDL's queue instead of calling the window's input object. A
// pushed event has no effect until a frame runs, so the tests call Frames before they check its
// result.
class WindowMouse : public WindowGame {
protected:
    // A left-button event at a screen point (pixels from the bottom-left), as the window reports it.
    void Push(Uint32 type, Vec2 screen) {
        SDL_Event event{};
        const int x = static_cast<int>(screen.x);
        // SDL counts rows from the top, so the height is flipped: in a window 960 high, a point at
        // 288 goes out as row 672. The casts drop fractions of a pixel.
        const int y = static_cast<int>(static_cast<float>(_play->Window().Height()) - screen.y);
        event.type = type;
        // SDL_Event is a union, so only the member that matches the type may be filled in. A
        // motion event carries the held buttons as a mask, while a button event names the one that
        // changed.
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
        // SDL_PushEvent returns 1 only when the event was queued; 0 means an event filter dropped
        // it and a negative value is an error.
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
    // The press and the release fall in different frames, so the game sees the button held before
    // it comes up.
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
    // The address of this local identifies the subscription, so Remove must get the same one. The
    // handler refers to locals of this test and has to be removed before they go out of scope.
    Counter key;
    player->EventChannel()->DamageDealt.Add(&key, [&](const Gameplay::Character::DealDamageInfo& info) {
        // Only damage dealt by the player itself counts.
        hits += info.Dealer.Get() == player ? 1 : 0;
    });
    const Vec2 finger{Width * 0.5f, Height * 0.3f};
    Push(SDL_MOUSEBUTTONDOWN, finger);
    // One move per frame, from 0 to 9 pixels to the right of the press. The finger then stays down
    // without further events while the next loop waits up to 1200 frames for a first hit.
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

TEST_F(WindowMouse, KeysReachTheGameAndF1TogglesTheOverlayWithoutReachingIt) {
    Start(false);
    Frames(2);
    auto key = [&](Uint32 type, SDL_Keycode code) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = SDL_GetWindowID(_play->Window().Handle());
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = code;
        // The scancode is looked up from the keycode, so both fields of the event name the same
        // key.
        event.key.keysym.scancode = SDL_GetScancodeFromKey(code);
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    };
    const struct {
        SDL_Keycode sdl;
        Engine::Key engine;
    } keys[] = {{SDLK_a, Engine::Key::A},
                {SDLK_SPACE, Engine::Key::Space},
                {SDLK_LEFT, Engine::Key::LeftArrow},
                {SDLK_7, Engine::Key::Alpha7}};
    for (const auto& k : keys) {
        key(SDL_KEYDOWN, k.sdl);
        // Each key goes through three frames: GetKeyDown is checked in the frame of the press,
        // GetKey one frame later, and GetKeyUp in the frame of the release, when GetKey must
        // already be false.
        Frames(1);
        EXPECT_TRUE(Engine::Input::GetKeyDown(k.engine)) << static_cast<int>(k.engine);
        Frames(1);
        EXPECT_TRUE(Engine::Input::GetKey(k.engine)) << static_cast<int>(k.engine);
        key(SDL_KEYUP, k.sdl);
        Frames(1);
        EXPECT_TRUE(Engine::Input::GetKeyUp(k.engine)) << static_cast<int>(k.engine);
        EXPECT_FALSE(Engine::Input::GetKey(k.engine)) << static_cast<int>(k.engine);
    }
    EXPECT_FALSE(_play->Window().OverlayShown());
    key(SDL_KEYDOWN, SDLK_F1);
    Frames(1);
    EXPECT_TRUE(_play->Window().OverlayShown());
    EXPECT_FALSE(Engine::Input::GetKeyDown(Engine::Key::F1)) << "F1 belongs to the overlay";
    // Both events are handled in one frame, in order. The release makes the second press a new
    // one, which turns the overlay off again.
    key(SDL_KEYUP, SDLK_F1);
    key(SDL_KEYDOWN, SDLK_F1);
    Frames(1);
    EXPECT_FALSE(_play->Window().OverlayShown());
}

TEST_F(WindowMouse, AResizedWindowIsTheGamesScreenAndTheMenuFollowsIt) {
    Start(false);
    Frames(2);
    SDL_SetWindowSize(_play->Window().Handle(), 720, 1280);
    // The new size may take some frames to arrive, so this waits for up to 30; the two frames
    // after it let the layout follow before anything is measured.
    for (int i = 0; i < 30 && _play->Window().Width() != 720; ++i) {
        Frames(1);
    }
    Frames(2);
    ASSERT_EQ(_play->Window().Width(), 720);
    EXPECT_EQ(Engine::Screen::Width(), 720);
    EXPECT_EQ(Engine::Screen::Height(), 1280);
    const Engine::Picture picture = _play->Screenshot();
    EXPECT_EQ(picture.width, 720);
    EXPECT_EQ(picture.height, 1280);
    // The canvas scales with the screen: the start button stays centred and grows with the height.
    Engine::Node* start = FindNamed(Scene(), "StartButton");
    ASSERT_NE(start, nullptr);
    const Engine::Rect rect = start->GetComponent<Engine::RectTransform>()->WorldRect();
    // Half of 720 is 360, allowing one pixel for rounding.
    EXPECT_NEAR(rect.Center().x, 360.0f, 1.0f);
    // And a click where it now is still starts the race.
    Push(SDL_MOUSEBUTTONDOWN, rect.Center());
    Frames(2);
    Push(SDL_MOUSEBUTTONUP, rect.Center());
    // Leaving the menu for any other state is enough here; the wait ends after 240 frames at the
    // latest.
    for (int i = 0; i < 240 && CurrentState() == States::State::Menu; ++i) {
        Frames(1);
    }
    EXPECT_NE(CurrentState(), States::State::Menu);
}

} // namespace
} // namespace WindowTests
