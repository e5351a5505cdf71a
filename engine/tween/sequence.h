#pragma once

#include "engine/tween/tween.h"
#include "engine/tween/tween_controls.h"

#include <functional>

namespace Engine {

// A handle to a timeline of tweens, intervals and callbacks that plays as one tween: one delay, loops,
// callbacks and an ease over the whole timeline (linear unless set). Build it before it starts (before the
// next Tweens phase): tweens put in a sequence stop playing on their own and play at their place on the
// timeline, each from the value its property has when the timeline reaches it. Inside a sequence a
// tween's delay shifts it along the timeline, its own ease and loops (not forever) still apply, and the
// sequence's SetUpdate decides scaled or unscaled time for all of it; Kill on a tween inside only takes
// it out, and Complete, Pause and Play work on the sequence.
//
//   Engine::Sequence s = Engine::Tween::NewSequence();
//   s.Append(Engine::Tween::Move(camera, point, 1.0f)).Join(Engine::Tween::Rotate(camera, look, 0.5f));
class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenControls(id) {}

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start of the item added last (a tween, interval or callback).
    Sequence& Join(const Tween& tween);
    // At a time on the timeline; the timeline grows if the tween ends after it.
    Sequence& Insert(float time, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

    // A sequence goes wherever a tween handle does (into another sequence, into a Tween field).
    operator Tween() const { return Tween(_id); }
};

} // namespace Engine
