/*
 * Creates tween records and changes or ends them through their ids. A factory validates its
 * arguments, takes a record from Create, fills in the fields its kind needs and returns a handle
 * made from the record's id; rejected arguments give an empty handle and no record. Later calls
 * turn the id back into a record with Resolve and leave everything untouched when it yields null.
 * Pausing, playing and completing apply to top-level records only, because a nested tween follows
 * its sequence. Ending goes through Free or CompleteRoot, and the loops that end several records
 * raise _depth so that freed slots are flushed only after the walk.
 */
#include "engine/tween/tween_manager.h"

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/tween/internal/record_access.h"
#include "engine/tween/internal/tween_values.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Engine {

using TweenDetail::FullDuration;
using TweenDetail::Kind;
using TweenDetail::NoParent;
using TweenDetail::SanitizedDuration;
using TweenDetail::UsesNode;

// ---- creation ----------------------------------------------------------------------------------------

namespace {
// Runs before Create in the node factories, so a null node costs a log line and leaves no
// half-filled record behind.
bool CheckNode(const Node* node, const char* what) {
    if (!node) {
        Log::Error(std::string("Tween.") + what + ": no target node; nothing is tweened");
        return false;
    }
    return true;
}
} // namespace

Tween TweenManager::Move(Node* node, const Vec3& target, float duration) {
    if (!CheckNode(node, "Move")) {
        return {};
    }
    const uint32_t index = Create(Kind::Position, node, duration);
    // Only the end value is stored. The start is read from the node when the tween starts, so
    // movement before then, or during a delay, is taken into account.
    At(index).to.SetVector(target);
    return Tween(IdOf(index));
}

Tween TweenManager::LocalMove(Node* node, const Vec3& target, float duration) {
    if (!CheckNode(node, "LocalMove")) {
        return {};
    }
    const uint32_t index = Create(Kind::LocalPosition, node, duration);
    At(index).to.SetVector(target);
    return Tween(IdOf(index));
}

Tween TweenManager::MoveAxis(Node* node, int axis, float target, float duration) {
    if (!CheckNode(node, "MoveAxis")) {
        return {};
    }
    // Checked before the cast to uint8_t below, which would otherwise turn -1 into 255.
    if (axis < 0 || axis > 2) {
        Log::Error("Tween.MoveAxis: axis " + std::to_string(axis) + " is not 0 (x), 1 (y) or 2 (z)");
        return {};
    }
    const uint32_t index = Create(Kind::PositionAxis, node, duration);
    At(index).axis = static_cast<uint8_t>(axis);
    At(index).to.SetScalar(target);
    return Tween(IdOf(index));
}

Tween TweenManager::Rotate(Node* node, const Quat& target, float duration) {
    if (!CheckNode(node, "Rotate")) {
        return {};
    }
    const uint32_t index = Create(Kind::Rotation, node, duration);
    // Stored at unit length, so a target of length 2 describes the same rotation as one of length
    // 1.
    At(index).to.SetRotation(target.Normalized());
    return Tween(IdOf(index));
}

Tween TweenManager::LocalRotate(Node* node, const Quat& target, float duration) {
    if (!CheckNode(node, "LocalRotate")) {
        return {};
    }
    const uint32_t index = Create(Kind::LocalRotation, node, duration);
    At(index).to.SetRotation(target.Normalized());
    return Tween(IdOf(index));
}

Tween TweenManager::Scale(Node* node, const Vec3& target, float duration) {
    if (!CheckNode(node, "Scale")) {
        return {};
    }
    const uint32_t index = Create(Kind::LocalScale, node, duration);
    At(index).to.SetVector(target);
    return Tween(IdOf(index));
}

// The record has no target node, so KillTweensOf cannot find this tween until SetTarget gives it
// one.
Tween TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                       float duration) {
    if (!getter || !setter) {
        Log::Error("Tween.To: needs both a getter and a setter; nothing is tweened");
        return {};
    }
    const uint32_t index = Create(Kind::Float, nullptr, duration);
    Record& record = At(index);
    record.getter = std::move(getter);
    record.setter = std::move(setter);
    record.to.SetScalar(end);
    return Tween(IdOf(index));
}

Tween TweenManager::Value(float from, float to, float duration, std::function<void(float)> setter) {
    if (!setter) {
        Log::Error("Tween.Value: needs a setter; nothing is tweened");
        return {};
    }
    const uint32_t index = Create(Kind::Float, nullptr, duration);
    Record& record = At(index);
    record.setter = std::move(setter);
    // With no getter to ask at the start, the start value has to be stored here.
    record.from.SetScalar(from);
    record.to.SetScalar(to);
    return Tween(IdOf(index));
}

Tween TweenManager::Jump(Node* node, const Vec3& target, float power, int numJumps, float duration,
                         bool snapping) {
    if (!CheckNode(node, "Jump")) {
        return {};
    }
    const uint32_t index = Create(Kind::Jump, node, duration);
    Record& record = At(index);
    record.to.SetVector(target);
    record.jumpPower = power;
    // At least one jump: 0 or -3 becomes 1, while 4 stays 4.
    record.jumpCount = std::max(numJumps, 1);
    record.snapping = snapping;
    return Tween(IdOf(index));
}

// Stores the shake's settings but no end value, since the caller names no destination.
Tween TweenManager::ShakePosition(Node* node, float duration, const Vec3& strength, int vibrato,
                                  float randomness, bool snapping, bool fadeOut) {
    if (!CheckNode(node, "ShakePosition")) {
        return {};
    }
    const uint32_t index = Create(Kind::Shake, node, duration);
    Record& record = At(index);
    record.shakeStrength = strength;
    record.shakeVibrato = std::max(vibrato, 1);
    record.shakeRandomness = randomness;
    record.snapping = snapping;
    record.shakeFadeOut = fadeOut;
    return Tween(IdOf(index));
}

Sequence TweenManager::NewSequence() {
    return Sequence(IdOf(Create(Kind::Sequence, nullptr, 0.0f)));
}

// ---- control -----------------------------------------------------------------------------------------

bool TweenManager::IsActive(TweenId id) const {
    return Resolve(id) != nullptr;
}

// Climbs to the outermost sequence and answers from its paused flag alone, so a flag set on a
// tween before it was nested has no say. A tween still waiting out its delay counts as playing.
bool TweenManager::IsPlaying(TweenId id) const {
    const Record* record = Resolve(id);
    if (!record) {
        return false;
    }
    while (record->parent != NoParent) {
        record = &At(record->parent);
    }
    return !record->paused;
}

void TweenManager::Kill(TweenId id, bool complete) {
    Record* record = Resolve(id);
    if (!record) {
        return;
    }
    // For a nested tween the complete request is dropped and it is simply freed, since it cannot
    // finish apart from its sequence.
    if (complete && record->parent == NoParent) {
        CompleteRoot(id.index);
        return;
    }
    Free(id.index);
    // When Kill is called from inside a callback the record stays pending, and its slot is cleared
    // once no callback is running.
    FlushPendingFree();
}

void TweenManager::Complete(TweenId id) {
    Record* record = Resolve(id);
    if (!record) {
        return;
    }
    if (record->parent != NoParent) {
        Log::Warning("Tween.Complete: a tween inside a sequence completes with its sequence");
        return;
    }
    CompleteRoot(id.index);
}

// Ignored without a warning for a nested tween, which keeps the root's flag the one that counts.
void TweenManager::Pause(TweenId id) {
    if (Record* record = Resolve(id); record && record->parent == NoParent) {
        record->paused = true;
    }
}

void TweenManager::Play(TweenId id) {
    if (Record* record = Resolve(id); record && record->parent == NoParent) {
        record->paused = false;
    }
}

int TweenManager::KillTweensOf(const Node* node, bool complete) {
    // Without this check a null node would match every live record whose target is empty, such as
    // float tweens and sequences that were given none.
    if (!node) {
        return 0;
    }
    int killed = 0;
    ++_depth;
    // Taken before the loop because completing a tween runs callbacks that may create more;
    // records appended past this count are not visited.
    const uint32_t count = _recordCount;
    for (uint32_t i = 0; i < count; ++i) {
        const Record& record = At(i);
        if (!record.alive || record.target.Get() != node) {
            continue;
        }
        ++killed;
        // Walking the records instead of _running also finds nested tweens; those are freed
        // without completing even when complete is set.
        if (complete && record.parent == NoParent) {
            CompleteRoot(i);
        } else {
            Free(i);
        }
    }
    --_depth;
    FlushPendingFree();
    return killed;
}

void TweenManager::KillAll() {
    ++_depth;
    for (uint32_t i = 0; i < _recordCount; ++i) {
        // Only roots are freed directly, and none of them is completed.
        if (At(i).alive && At(i).parent == NoParent) {
            Free(i);
        }
    }
    --_depth;
    FlushPendingFree();
}

float TweenManager::Duration(TweenId id, bool includeLoops) {
    Record* record = Resolve(id);
    // While speedBased is set, duration holds a speed: 5 means 5 units per second and must not be
    // reported as 5 seconds.
    if (!record || record->speedBased) {
        return 0.0f;
    }
    // Before the start, children and their settings can still change, so the length is laid out
    // afresh on each query.
    if (record->kind == Kind::Sequence && !record->started) {
        Layout(id.index);
    }
    if (!includeLoops) {
        return record->duration;
    }
    return static_cast<float>(FullDuration(*record));
}

// ---- settings ----------------------------------------------------------------------------------------

void TweenManager::SetEase(TweenId id, Ease ease) {
    if (Record* record = Resolve(id)) {
        record->ease = ease;
        // Drops any earlier curve so that the last ease set is the one in force.
        record->curve.reset();
        record->hasCurve = false;
    }
}

void TweenManager::SetEase(TweenId id, std::shared_ptr<const EaseCurve> curve) {
    if (Record* record = Resolve(id)) {
        // Must be read before the move below, which empties curve and would make this false every
        // time. A null curve clears the flag and leaves the stored Ease value as it was.
        record->hasCurve = curve != nullptr;
        record->curve = std::move(curve);
    }
}

void TweenManager::SetDelay(TweenId id, float seconds) {
    Record* record = Resolve(id);
    if (!record) {
        return;
    }
    if (record->started) {
        Log::Warning("Tween.SetDelay: the tween has already started; the delay is ignored");
        return;
    }
    record->delay = SanitizedDuration(seconds);
    // The countdown restarts in full: with 0.5 seconds left of an old delay, setting 1 makes the
    // tween wait a whole second.
    record->delayLeft = record->delay;
}

void TweenManager::SetLoops(TweenId id, int count, LoopType type) {
    Record* record = Resolve(id);
    if (!record) {
        return;
    }
    // Catches only a tween that is already nested; an endless count set before nesting passes
    // through here unchanged.
    if (count < 0 && record->parent != NoParent) {
        Log::Warning("Tween.SetLoops: a tween inside a sequence cannot loop forever; it plays once");
        count = 1;
    }
    // Any negative count is stored as -1, so -5 becomes -1, 0 becomes 1 and 3 stays 3.
    record->loops = count < 0 ? -1 : std::max(count, 1);
    record->loopType = type;
}

// Sets only the flag; the conversion waits for the start, when the distance is known. A move of 10
// units created with duration 5 then takes 10 / 5 = 2 seconds.
void TweenManager::SetSpeedBased(TweenId id, bool speedBased) {
    Record* record = Resolve(id);
    if (!record) {
        return;
    }
    if (record->kind == Kind::Sequence || record->kind == Kind::Shake) {
        Log::Warning("Tween.SetSpeedBased: sequences and shakes have no distance; the duration is kept");
        return;
    }
    if (record->started) {
        Log::Warning("Tween.SetSpeedBased: the tween has already started; its duration is kept");
        return;
    }
    record->speedBased = speedBased;
}

void TweenManager::SetUpdate(TweenId id, bool unscaledTime) {
    if (Record* record = Resolve(id)) {
        if (record->parent != NoParent) {
            Log::Warning("Tween.SetUpdate: the tween is inside a sequence and plays on the sequence's time; "
                         "set it on the sequence");
        }
        // Stored even after the warning, so the call is not rejected for a nested tween.
        record->unscaled = unscaledTime;
    }
}

void TweenManager::SetTarget(TweenId id, Node* target) {
    Record* record = Resolve(id);
    if (!record) {
        return;
    }
    if (UsesNode(record->kind)) {
        // Passing the node the tween already has is accepted silently; only a different one draws
        // the warning.
        if (record->target.Get() != target) {
            Log::Warning("Tween.SetTarget: a node tween keeps the node it was made for");
        }
        return;
    }
    // From here on KillTweensOf finds this float tween or sequence by the node.
    record->target = target;
}

// Each record holds one callback per event: a second call replaces the first, and an empty
// function removes it.
void TweenManager::OnStart(TweenId id, std::function<void()> callback) {
    if (Record* record = Resolve(id)) {
        record->onStart = std::move(callback);
    }
}

void TweenManager::OnUpdate(TweenId id, std::function<void()> callback) {
    if (Record* record = Resolve(id)) {
        record->onUpdate = std::move(callback);
    }
}

void TweenManager::OnComplete(TweenId id, std::function<void()> callback) {
    if (Record* record = Resolve(id)) {
        record->onComplete = std::move(callback);
    }
}

} // namespace Engine
