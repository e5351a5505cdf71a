/*
 * Forwards each building step to the manager that owns the sequence; the handle holds only an id,
 * and the timeline itself is kept in the manager's record.
 */
#include "engine/tween/sequence.h"

#include "engine/tween/internal/tween_record.h"

namespace Engine {

using TweenDetail::Placement;

Sequence& Sequence::Append(const Tween& tween) {
    return Apply([&](TweenManager& m) { m.Add(_id, Placement::Append, 0.0f, tween.Id()); });
}

Sequence& Sequence::Join(const Tween& tween) {
    return Apply([&](TweenManager& m) { m.Add(_id, Placement::Join, 0.0f, tween.Id()); });
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    return Apply([&](TweenManager& m) { m.Add(_id, Placement::Insert, time, tween.Id()); });
}

Sequence& Sequence::AppendInterval(float seconds) {
    return Apply([&](TweenManager& m) { m.AddInterval(_id, seconds); });
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // Capturing by reference is sound because Apply runs the lambda before it returns. Without a
    // manager the lambda is not run and the callback is dropped with the parameter.
    return Apply([&](TweenManager& m) { m.AddCallback(_id, Placement::Append, 0.0f, std::move(callback)); });
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    return Apply([&](TweenManager& m) { m.AddCallback(_id, Placement::Insert, time, std::move(callback)); });
}

} // namespace Engine
