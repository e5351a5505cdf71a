#include "engine/bot/bot_player.h"

#include "engine/camera/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_system.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {

namespace {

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
    : _scene(scene), _skill(skill), _reader(scene, std::move(names)), _input(std::move(finger)),
      _random(seed) {
    DrawReaction();
}

void BotPlayer::DrawReaction() {
    const float mean = std::max(0.0f, _skill.reactionSeconds);
    const float spread = std::clamp(_skill.reactionSpread, 0.0f, 1.0f);
    _reaction = mean * _random.Range(1.0f - spread, 1.0f + spread);
}

const ScreenView* BotPlayer::Perceive() {
    const double seenAt = _time - _reaction;
    size_t stale = 0;
    while (_views.size() - stale > 1 && _views[stale + 1].first.time <= seenAt) {
        ++stale;
    }
    _views.erase(_views.begin(), _views.begin() + static_cast<std::ptrdiff_t>(stale));
    if (_views.empty() || _views.front().first.time > seenAt) {
        return nullptr;
    }
    _fingerWhenSeen = _views.front().second;
    return &_views.front().first;
}

void BotPlayer::Step(float frameSeconds) {
    _time += std::max(0.0f, frameSeconds);
    _views.emplace_back(_reader.Read(_time), _fingerPosition);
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
    // The picture is still when the horizon stands where it stood a frame earlier: the view is not
    // gliding (a camera blend, the camera catching up with a turn).
    const bool still =
        seen.aheadPoint && _lastAhead && Vec2::Distance(*seen.aheadPoint, *_lastAhead) <= SteadyPixels;
    _lastAhead = seen.aheadPoint;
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
        if (seen.selectedMarker || !still) {
            return; // a tree is picked out and the racer is on its way to it, or the view is gliding
        }
        // Nothing picked out: look straight down the race again, where the next trees stand.
        Straighten(seen);
        return;
    }
    if (seen.time <= _lastMoveAt) {
        return; // the finger's last move is not seen yet
    }
    const SeenElement& circle = *seen.targetCircle;
    const Vec2 toAim = AimPoint(seen) - circle.centre;
    // A circle that appears, or stands far from where the finger's swipes since should have brought it,
    // is a new target: a new reaction and a new miss.
    constexpr float JumpRadii = 2.0f;
    const Vec2 expected = _circle ? *_circle - Vec2::Scale(_fingerWhenSeen - _fingerAtCircle,
                                                           _screenPerSwipe[Index(Aimed::Circle)])
                                  : Vec2{};
    const bool isNew = !_circle || _aimingAt != Aimed::Circle ||
                       Vec2::Distance(expected, circle.centre) > JumpRadii * circle.Radius();
    _circle = circle.centre;
    _fingerAtCircle = _fingerWhenSeen;
    if (isNew) {
        AimAt(Aimed::Circle);
        _aimOffset = _random.InsideUnitCircle() * (_skill.aimError * circle.Radius());
        DrawReaction();
        return;
    }
    const Vec2 error = _aimOffset - toAim;
    LearnFromLastSwipe(error);
    Swipe(error);
}

Vec2 BotPlayer::AimPoint(const ScreenView& seen) {
    // Without a marker on the screen the aim is the middle of the view.
    return seen.aimMarker ? seen.aimMarker->centre : ScreenSize() * 0.5f;
}

void BotPlayer::Straighten(const ScreenView& seen) {
    // Within this share of the screen's height the view looks ahead well enough.
    constexpr float StraightShare = 0.02f;
    if (!seen.aheadPoint || seen.time <= _lastMoveAt) {
        return;
    }
    const Vec2 error = *seen.aheadPoint - AimPoint(seen);
    if (_aimingAt == Aimed::Ahead) {
        LearnFromLastSwipe(error);
    } else {
        AimAt(Aimed::Ahead);
    }
    if (error.Magnitude() > StraightShare * ScreenSize().y) {
        Swipe(error);
    }
}

void BotPlayer::AimAt(Aimed what) {
    _aimingAt = what;
    _errorBeforeSwipe.reset();
    _blocked = {};
}

void BotPlayer::LearnFromLastSwipe(Vec2 error) {
    constexpr float MinScreenPerSwipe = 0.2f;
    constexpr float MaxScreenPerSwipe = 5.0f;
    if (!_errorBeforeSwipe) {
        return;
    }
    const Vec2 lastSwipe = _swipeTo - _swipeFrom;
    const Vec2 moved = *_errorBeforeSwipe - error;
    _errorBeforeSwipe.reset();
    // Each direction of the view turns on its own: learnt apart. A swipe that barely moved the screen
    // met the end of the view's turn that way; the hand stops pushing there instead of learning that
    // the screen has become slow.
    const auto learn = [&](float swipe, float shift, float& perSwipe, int& blocked) {
        if (std::abs(swipe) <= SteadyPixels) {
            return;
        }
        const float ratio = shift / swipe;
        if (ratio < MinScreenPerSwipe) {
            blocked = swipe > 0.0f ? 1 : -1;
            return;
        }
        // Halfway (in scale) from the old guess to the new one: a swipe that met the end of the view's
        // turn part of the way does not make the next one many times too long.
        perSwipe = std::sqrt(perSwipe * std::min(ratio, MaxScreenPerSwipe));
        blocked = 0;
    };
    learn(lastSwipe.x, moved.x, PerSwipe().x, _blocked[0]);
    learn(lastSwipe.y, moved.y, PerSwipe().y, _blocked[1]);
}

void BotPlayer::Swipe(Vec2 error) {
    // A direction the view was seen not to turn further is left alone.
    if ((_blocked[0] > 0 && error.x > 0.0f) || (_blocked[0] < 0 && error.x < 0.0f)) {
        error.x = 0.0f;
    }
    if ((_blocked[1] > 0 && error.y > 0.0f) || (_blocked[1] < 0 && error.y < 0.0f)) {
        error.y = 0.0f;
    }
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
    const Vec2 perSwipe = PerSwipe();
    const Vec2 fingerError{error.x / perSwipe.x, error.y / perSwipe.y};
    // Stopping short of a correction smaller than a finger can place is no correction: that one goes all
    // the way.
    float reach = std::clamp(_skill.swipeReach, 0.1f, 1.0f);
    if (fingerError.Magnitude() * reach <= SteadyPixels) {
        reach = 1.0f;
    }
    const Vec2 wanted = _fingerPosition + fingerError * reach;
    const Vec2 to{std::clamp(wanted.x, margin.x, screen.x - margin.x),
                  std::clamp(wanted.y, margin.y, screen.y - margin.y)};
    const float wantedReach = Vec2::Distance(wanted, _fingerPosition);
    if (wantedReach <= SteadyPixels) {
        return; // closer than a finger can do better
    }
    const float reachable = Vec2::Distance(to, _fingerPosition);
    if (reachable <= SteadyPixels || reachable < BlockedShare * wantedReach) {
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
