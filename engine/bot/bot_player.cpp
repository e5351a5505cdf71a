#include "engine/bot/bot_player.h"

#include "engine/camera/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_system.h"

#include <algorithm>
#include <array>

namespace Engine {

namespace {

// Each reaction lasts the skill's mean time, give or take this fraction.
constexpr float ReactionSpread = 0.3f;
// A tap lands within this fraction of a button's half size times the aim error, so even a clumsy finger
// stays on the button.
constexpr float TapErrorScale = 0.5f;
// Closer than this to the aimed point, a finger cannot do better.
constexpr float SteadyPixels = 2.0f;

Vec2 ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

} // namespace

BotPlayer::BotPlayer(const Scene& scene, BotSkill skill, uint32_t seed, ScreenNames names,
                     std::shared_ptr<ScriptedInput> finger)
    : _scene(scene), _skill(skill), _names(std::move(names)), _input(std::move(finger)), _random(seed) {
    DrawReaction();
}

void BotPlayer::DrawReaction() {
    const float mean = std::max(0.0f, _skill.reactionSeconds);
    _reaction = mean * _random.Range(1.0f - ReactionSpread, 1.0f + ReactionSpread);
}

const ScreenView* BotPlayer::Perceive() {
    const double seenAt = _time - _reaction;
    while (_views.size() > 1 && _views[1].first.time <= seenAt) {
        _views.pop_front();
    }
    if (_views.empty() || _views.front().first.time > seenAt) {
        return nullptr;
    }
    _fingerWhenSeen = _views.front().second;
    return &_views.front().first;
}

void BotPlayer::Step(float frameSeconds) {
    _time += std::max(0.0f, frameSeconds);
    _views.emplace_back(ScreenView::Read(_scene, _names, _time), _fingerPosition);
    if (_finger == Finger::Tapping) {
        if (_time >= _releaseAt) {
            Release();
            _settledAfter = _time;
            DrawReaction();
        }
        return;
    }
    const ScreenView* seen = Perceive();
    if (seen == nullptr || seen->time <= _settledAfter) {
        return;
    }
    const auto button = std::find_if(seen->buttons.begin(), seen->buttons.end(),
                                     [](const SeenElement& element) { return element.interactable; });
    if (button != seen->buttons.end()) {
        if (_finger == Finger::Holding) {
            Release();
            return;
        }
        TapButton(*button);
        return;
    }
    if (!_skill.playsRace) {
        if (_finger == Finger::Holding) {
            Release();
        }
        _circle.reset();
        return;
    }
    PlayRace(*seen);
}

void BotPlayer::TapButton(const SeenElement& button) {
    const Vec2 half = button.size * 0.5f;
    const Vec2 miss = _random.InsideUnitCircle() * (_skill.aimError * TapErrorScale);
    const Vec2 offset{std::clamp(miss.x, -1.0f, 1.0f) * half.x, std::clamp(miss.y, -1.0f, 1.0f) * half.y};
    Press(button.centre + offset);
    _finger = Finger::Tapping;
    _releaseAt = _time + TapSeconds;
    ++_taps;
}

void BotPlayer::PlayRace(const ScreenView& seen) {
    if (_finger == Finger::Up) {
        Press(HoldPoint());
        _finger = Finger::Holding;
        _swipeEnd = -1.0;
        _errorBeforeSwipe.reset();
        return;
    }
    if (_time < _swipeEnd) {
        const float done = static_cast<float>((_time - _swipeStart) / (_swipeEnd - _swipeStart));
        MoveTo(_swipeFrom + (_swipeTo - _swipeFrom) * done);
        return;
    }
    if (_swipeEnd >= 0.0 && _fingerPosition != _swipeTo) {
        MoveTo(_swipeTo);
        return;
    }
    if (!seen.targetCircle) {
        _circle.reset();
        return;
    }
    if (seen.time <= _lastMoveAt) {
        return; // the finger's last move is not seen yet
    }
    const SeenElement& circle = *seen.targetCircle;
    // Without a marker on the screen the aim is the middle of the view.
    const Vec2 aim = seen.aimMarker ? seen.aimMarker->centre : ScreenSize() * 0.5f;
    const Vec2 toAim = aim - circle.centre;
    LearnFromLastSwipe(_aimOffset - toAim);
    // A circle that appears, or stands far from where the finger's swipes since should have brought it,
    // is a new target: a new reaction and a new miss.
    constexpr float JumpRadii = 2.0f;
    const bool isNew =
        !_circle || Vec2::Distance(*_circle - (_fingerWhenSeen - _fingerAtCircle) * _screenPerSwipe,
                                   circle.centre) > JumpRadii * circle.Radius();
    _circle = circle.centre;
    _fingerAtCircle = _fingerWhenSeen;
    if (isNew) {
        _aimOffset = _random.InsideUnitCircle() * (_skill.aimError * circle.Radius());
        DrawReaction();
        return;
    }
    Swipe(_aimOffset - toAim);
}

void BotPlayer::LearnFromLastSwipe(Vec2 error) {
    constexpr float MinScreenPerSwipe = 0.2f;
    constexpr float MaxScreenPerSwipe = 5.0f;
    const Vec2 lastSwipe = _swipeTo - _swipeFrom;
    if (_errorBeforeSwipe && lastSwipe.SqrMagnitude() > SteadyPixels * SteadyPixels) {
        const Vec2 moved = *_errorBeforeSwipe - error;
        _screenPerSwipe = std::clamp(Vec2::Dot(moved, lastSwipe) / lastSwipe.SqrMagnitude(),
                                     MinScreenPerSwipe, MaxScreenPerSwipe);
    }
    _errorBeforeSwipe.reset();
}

void BotPlayer::Swipe(Vec2 error) {
    if (error.Magnitude() <= SteadyPixels) {
        return;
    }
    // Turning the view right moves what is on the screen left: swiping towards the aimed point brings it
    // onto the aim marker.
    // A swipe stops at the edge of the screen; a finger that the edge keeps from most of its swipe lifts,
    // to be put down again.
    constexpr float BlockedShare = 0.25f;
    const Vec2 screen = ScreenSize();
    const Vec2 margin = screen * EdgeMargin;
    const Vec2 wanted = _fingerPosition + error / _screenPerSwipe;
    const Vec2 to{std::clamp(wanted.x, margin.x, screen.x - margin.x),
                  std::clamp(wanted.y, margin.y, screen.y - margin.y)};
    const float reach = Vec2::Distance(to, _fingerPosition);
    if (reach <= SteadyPixels || reach < BlockedShare * Vec2::Distance(wanted, _fingerPosition)) {
        Release();
        return;
    }
    const float speed = std::max(1.0f, _skill.dragSpeed * screen.y);
    _errorBeforeSwipe = error;
    _swipeFrom = _fingerPosition;
    _swipeTo = to;
    _swipeStart = _time;
    _swipeEnd = _time + Vec2::Distance(_swipeFrom, _swipeTo) / speed;
}

Vec2 BotPlayer::HoldPoint() const {
    const Vec2 screen = ScreenSize();
    static constexpr std::array<Vec2, 5> Spots{
        {{0.5f, 0.3f}, {0.5f, 0.2f}, {0.35f, 0.3f}, {0.65f, 0.3f}, {0.5f, 0.45f}}};
    const EventSystem* events = _scene.FindService<EventSystem>();
    for (const Vec2 spot : Spots) {
        const Vec2 point{spot.x * screen.x, spot.y * screen.y};
        if (events == nullptr || events->Raycast(point) == nullptr) {
            return point;
        }
    }
    return {Spots[0].x * screen.x, Spots[0].y * screen.y};
}

void BotPlayer::Press(Vec2 position) {
    _fingerPosition = position;
    _lastMoveAt = _time;
    _input->AtFrame(_input->FramesPolled()).Press(position);
}

void BotPlayer::MoveTo(Vec2 position) {
    _fingerPosition = position;
    _lastMoveAt = _time;
    _input->AtFrame(_input->FramesPolled()).MoveTo(position);
}

void BotPlayer::Release() {
    _input->AtFrame(_input->FramesPolled()).Release(_fingerPosition);
    _finger = Finger::Up;
}

} // namespace Engine
