#pragma once

#include "engine/bot/bot_skill.h"
#include "engine/bot/screen_view.h"
#include "engine/core/random.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Scene;
class ScriptedInput;

// A player made of a pair of eyes and one finger. Each frame it looks at the interface as the previous
// frame left it and answers with pointer input queued on a scripted source, which the scene samples like
// a touch screen: so its presses reach the game through the input system and the UI event system, and it
// never touches a game object.
//
//   auto finger = std::make_shared<ScriptedInput>();
//   Input::SetSource(finger);
//   BotPlayer bot(scene, BotSkill::Median(), seed, names, finger);
//   app.SetBeforeFrame([&] { bot.Step(app.FrameLength()); });
//
// What it does with what it sees, a reaction time late:
// - a known button on the screen: lift the finger if it is down, then tap the button (press, and release
//   a moment later), and look again only once the tap has had time to show its effect;
// - otherwise hold the finger down on a free spot of the screen (the racer runs while it is down, and
//   nothing else on the way from one panel to the next minds it);
//   while a target circle shows, it aims the marker (without one, the middle of the view: the centre
//   line the game selects trees along) at a point of the circle (the point missed by its
//   aim error) the way a hand does with late eyes: one swipe towards it, a wait until the effect is
//   seen, the next swipe scaled by how far the last one moved the screen, each direction learnt apart;
//   a direction in which the view stopped turning is not pushed again. With neither a circle nor a
//   picked tree on the screen it swipes the view back to look straight down the race. A swipe stops at
//   the screen's edge; a finger stuck there is lifted and put down again on the next look;
// An idle bot only taps buttons. Reactions and misses are drawn from the bot's own seeded source, so the
// same seed and the same screens give the same input.
class BotPlayer {
public:
    BotPlayer(const Scene& scene, BotSkill skill, uint32_t seed, ScreenNames names,
              std::shared_ptr<ScriptedInput> finger);

    // Looks and queues this frame's input; call once before each frame with the frame's length.
    void Step(float frameSeconds);

    // Plays with another skill from the next step on (the same eyes, finger and random source).
    void SetSkill(BotSkill skill) { _skill = skill; }

    bool FingerDown() const { return _finger != Finger::Up; }
    int Taps() const { return _taps; }
    // Seconds the bot has been looking.
    double Time() const { return _time; }

    // Seconds between pressing and releasing a button.
    static constexpr float TapSeconds = 0.08f;
    // Fraction of the screen kept free at the edges: a drag reaching it lifts the finger.
    static constexpr float EdgeMargin = 0.05f;

private:
    enum class Finger { Up, Tapping, Holding };
    // What the swipes are bringing onto the aim marker.
    enum class Aimed { Nothing, Circle, Ahead };
    static constexpr size_t Index(Aimed what) { return static_cast<size_t>(what); }

    // The newest view at least one reaction old, or null while nothing is that old.
    const ScreenView* Perceive();
    void DrawReaction();
    void TapButton(const SeenElement& button);
    void PlayRace(const ScreenView& seen);
    // Swipes until the view looks straight ahead.
    void Straighten(const ScreenView& seen);
    // Starts aiming at something else: what was learnt about the last swipe's effect does not carry over.
    void AimAt(Aimed what);
    static Vec2 AimPoint(const ScreenView& seen);
    // Updates how far the screen moves per pixel of swipe from the aim's error before and after it.
    void LearnFromLastSwipe(Vec2 error);
    void Swipe(Vec2 error);
    void Press(Vec2 position);
    void MoveTo(Vec2 position);
    void Release();
    // Where to hold the finger while running: a spot no interface element covers.
    Vec2 HoldPoint() const;

    const Scene& _scene;
    BotSkill _skill;
    // Its eyes: what the screen shows, found by name.
    ScreenReader _reader;
    std::shared_ptr<ScriptedInput> _input;
    Random _random;

    double _time = 0.0;
    float _reaction = 0.0f;
    // What the bot has seen, oldest first, each with where its finger was when the frame was drawn. A
    // vector rather than a deque: it holds a reaction time of views, and a deque would take a new block
    // from the heap every other frame as views come and go.
    std::vector<std::pair<ScreenView, Vec2>> _views;
    Vec2 _fingerWhenSeen;
    Finger _finger = Finger::Up;
    Vec2 _fingerPosition;
    double _releaseAt = 0.0;
    // Views taken before this moment show the screen before the bot's last tap took effect.
    double _settledAfter = -1.0;
    int _taps = 0;
    // The circle being aimed at, where the finger was when it was seen there, and the miss drawn for it.
    std::optional<Vec2> _circle;
    Vec2 _fingerAtCircle;
    Vec2 _aimOffset;
    // The swipe under way: from where, to where, over which seconds.
    Vec2 _swipeFrom;
    Vec2 _swipeTo;
    double _swipeStart = 0.0;
    double _swipeEnd = -1.0;
    // When the finger last moved: views taken until then do not show the move's effect yet.
    double _lastMoveAt = -1.0;
    // The aim's distance to the aimed point just before the last swipe, and how far the screen has been
    // seen to move per pixel of swipe (learnt from each swipe; 1 until the first).
    // Near things move less on the screen than the far horizon as the view turns: learnt per thing aimed.
    std::optional<Vec2> _errorBeforeSwipe;
    std::array<Vec2, 3> _screenPerSwipe{{{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}}};
    Vec2& PerSwipe() { return _screenPerSwipe[Index(_aimingAt)]; }
    // Where the horizon stood in the view seen last.
    std::optional<Vec2> _lastAhead;
    // Per axis (x, y): the sign of the swipe the view was seen not to follow, 0 while it follows.
    std::array<int, 2> _blocked{};
    Aimed _aimingAt = Aimed::Nothing;
};

} // namespace Engine
