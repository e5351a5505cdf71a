#include "engine/tween/tween_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/internal/tween_record.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

using TweenDetail::ItemType;
using TweenDetail::Kind;
using TweenDetail::NoParent;
using TweenDetail::Placement;
using TweenDetail::SequenceItem;

namespace {

// Frame lengths are floats and never sum exactly (fifty frames of 0.02 s fall short of 1 s by a few
// hundred nanoseconds); a tween this close to its end counts as at its end.
constexpr double TimeEpsilon = 1e-5;
// A shake never has more random points than this, however long or fast.
constexpr int MaxShakePoints = 4096;

struct Registry {
    std::vector<TweenManager*> managers;
    uint32_t nextId = 1;
};

Registry& Managers() {
    static Registry registry;
    return registry;
}

bool UsesNode(Kind kind) {
    return kind != Kind::Float && kind != Kind::Sequence;
}

uint32_t NextGeneration(uint32_t generation) {
    // 0 marks an empty id.
    return generation + 1 == 0 ? 1 : generation + 1;
}

int LoopAt(double time, double duration);

double FullDuration(const TweenDetail::Record& record) {
    if (record.loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return static_cast<double>(record.duration) * record.loops;
}

// The time Complete() jumps to: the end of all loops, or of the current loop for an endless tween.
double CompletionTime(const TweenDetail::Record& record) {
    if (record.loops >= 0) {
        return FullDuration(record);
    }
    if (record.duration <= 0.0f) {
        return 0.0;
    }
    return (LoopAt(record.position, record.duration) + 1.0) * record.duration;
}

// The loop a time falls in: loop k spans (k d, (k + 1) d], so a boundary is the end of the loop before
// it (a tween completed at a boundary shows that loop's end).
int LoopOfProgress(double loops) {
    if (!(loops > 0.0)) {
        return 0;
    }
    if (loops >= double(INT32_MAX)) {
        return INT32_MAX - 1;
    }
    const int whole = static_cast<int>(loops);
    return whole > 0 && whole == loops ? whole - 1 : whole;
}

int LoopAt(double time, double duration) {
    return duration > 0.0 ? LoopOfProgress(time / duration) : 0;
}

float Ease01(const TweenDetail::Record& record, float linear) {
    return record.hasCurve ? record.curve->Evaluate(linear) : EvaluateEase(record.ease, linear);
}

float MixScalar(float a, float b, float t) {
    if (t == 0.0f) {
        return a;
    }
    if (t == 1.0f) {
        return b;
    }
    return Mathf::LerpUnclamped(a, b, t);
}

Vec3 MixVector(const Vec3& a, const Vec3& b, float t) {
    if (t == 0.0f) {
        return a;
    }
    if (t == 1.0f) {
        return b;
    }
    return Vec3::LerpUnclamped(a, b, t);
}

Quat MixRotation(const Quat& a, const Quat& b, float t) {
    if (t == 0.0f) {
        return a;
    }
    if (t == 1.0f) {
        return b;
    }
    return Quat::SlerpUnclamped(a, b, t);
}

Vec3 Snapped(Vec3 v) {
    return {Mathf::Round(v.x), Mathf::Round(v.y), Mathf::Round(v.z)};
}

float Distance(const TweenDetail::Record& record, const TweenDetail::Value& from) {
    switch (record.kind) {
    case Kind::Float:
    case Kind::PositionAxis:
        return std::fabs(record.to.Scalar() - from.Scalar());
    case Kind::Position:
    case Kind::LocalPosition:
    case Kind::LocalScale:
    case Kind::Jump:
        return Vec3::Distance(from.Vector(), record.to.Vector());
    case Kind::Rotation:
    case Kind::LocalRotation:
        return Quat::Angle(from.Rotation(), record.to.Rotation());
    case Kind::Shake:
    case Kind::Sequence:
        break;
    }
    return 0.0f;
}

// Reads what a tween animates, from its target (or its getter). False when the target is gone.
bool ReadCurrent(const TweenDetail::Record& record, TweenDetail::Value& out) {
    if (record.kind == Kind::Float) {
        out.SetScalar(record.getter ? record.getter() : record.from.Scalar());
        return true;
    }
    const Node* node = record.target.Get();
    if (!node) {
        return false;
    }
    switch (record.kind) {
    case Kind::Position:
    case Kind::Jump:
        out.SetVector(node->Position());
        break;
    case Kind::LocalPosition:
    case Kind::Shake:
        out.SetVector(node->LocalPosition());
        break;
    case Kind::PositionAxis:
        out.SetScalar(node->Position()[record.axis]);
        break;
    case Kind::Rotation:
        out.SetRotation(node->Rotation());
        break;
    case Kind::LocalRotation:
        out.SetRotation(node->LocalRotation());
        break;
    case Kind::LocalScale:
        out.SetVector(node->LocalScale());
        break;
    case Kind::Float:
    case Kind::Sequence:
        break;
    }
    return true;
}

void ResolveSpeed(TweenDetail::Record& record, const TweenDetail::Value& from) {
    const float speed = record.duration;
    if (speed > 0.0f) {
        record.duration = Distance(record, from) / speed;
    } else {
        Log::Warning("Tween: a speed-based tween needs a speed above 0; it completes at once");
        record.duration = 0.0f;
    }
    if (!std::isfinite(record.duration)) {
        record.duration = 0.0f;
    }
    record.speedBased = false;
}

// Writes a tween's value for this progress (eased, and linear for the hops of a jump). False when its
// node is gone. A float tween's setter is user code that may end the tween; the caller checks.
bool WriteValue(const TweenDetail::Record& record, float eased, float linear) {
    if (record.kind == Kind::Float) {
        if (record.setter) {
            record.setter(MixScalar(record.from.Scalar(), record.to.Scalar(), eased));
        }
        return true;
    }
    Node* node = record.target.Get();
    if (!node) {
        return false;
    }
    switch (record.kind) {
    case Kind::Position:
        node->SetPosition(MixVector(record.from.Vector(), record.to.Vector(), eased));
        break;
    case Kind::LocalPosition:
        node->SetLocalPosition(MixVector(record.from.Vector(), record.to.Vector(), eased));
        break;
    case Kind::PositionAxis: {
        Vec3 position = node->Position();
        position[record.axis] = MixScalar(record.from.Scalar(), record.to.Scalar(), eased);
        node->SetPosition(position);
        break;
    }
    case Kind::Rotation:
        node->SetRotation(MixRotation(record.from.Rotation(), record.to.Rotation(), eased));
        break;
    case Kind::LocalRotation:
        node->SetLocalRotation(MixRotation(record.from.Rotation(), record.to.Rotation(), eased));
        break;
    case Kind::LocalScale:
        node->SetLocalScale(MixVector(record.from.Vector(), record.to.Vector(), eased));
        break;
    case Kind::Jump: {
        // The base follows the ease; each hop is a parabola over an equal share of the time.
        Vec3 point = MixVector(record.from.Vector(), record.to.Vector(), eased);
        if (linear > 0.0f && linear < 1.0f) {
            const float phase = linear * static_cast<float>(record.jumpCount);
            const float f = phase - std::floor(phase);
            point.y += record.jumpPower * 4.0f * f * (1.0f - f);
        }
        node->SetPosition(record.snapping ? Snapped(point) : point);
        break;
    }
    case Kind::Shake: {
        const auto& points = record.shakePoints;
        const size_t segments = points.size() - 1;
        const float x = Mathf::Clamp(eased, 0.0f, 1.0f) * static_cast<float>(segments);
        const size_t i = std::min(static_cast<size_t>(x), segments - 1);
        const Vec3 offset = Vec3::Lerp(points[i], points[i + 1], x - static_cast<float>(i));
        const Vec3 point = record.from.Vector() + offset;
        node->SetLocalPosition(record.snapping ? Snapped(point) : point);
        break;
    }
    case Kind::Float:
    case Kind::Sequence:
        break;
    }
    return true;
}

float SanitizedDuration(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

} // namespace

inline TweenManager::Record& TweenManager::At(uint32_t index) const {
    return _blocks[index >> BlockShift][index & (BlockSize - 1)];
}

// ---- lifetime ----------------------------------------------------------------------------------------

TweenManager::TweenManager(Scene& scene) : SceneService(scene), _managerId(Managers().nextId++) {
    Managers().managers.push_back(this);
    scene.RegisterPhase(FramePhase::Tweens, this);
    _running.reserve(64);
    _pendingFree.reserve(16);
}

TweenManager::~TweenManager() {
    GetScene().UnregisterPhase(FramePhase::Tweens, this);
    std::erase(Managers().managers, this);
}

TweenManager* TweenManager::Current() {
    Scene* scene = Scene::Current();
    return scene ? &scene->Service<TweenManager>() : nullptr;
}

TweenManager* TweenManager::Find(uint32_t managerId) {
    if (managerId == 0) {
        return nullptr;
    }
    for (TweenManager* manager : Managers().managers) {
        if (manager->_managerId == managerId) {
            return manager;
        }
    }
    return nullptr;
}

// ---- records -----------------------------------------------------------------------------------------

TweenManager::Record* TweenManager::Resolve(TweenId id) const {
    if (id.manager != _managerId || id.index >= _recordCount) {
        return nullptr;
    }
    Record& record = At(id.index);
    return record.alive && record.generation == id.generation ? &record : nullptr;
}

bool TweenManager::Alive(uint32_t index, uint32_t generation) const {
    const Record& record = At(index);
    return record.alive && record.generation == generation;
}

TweenId TweenManager::IdOf(uint32_t index) const {
    return {_managerId, index, At(index).generation};
}

uint32_t TweenManager::Create(Kind kind, Node* node, float duration) {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = _recordCount++;
        if ((index >> BlockShift) >= _blocks.size()) {
            _blocks.push_back(std::make_unique<Record[]>(BlockSize));
        }
    }
    Record& record = At(index);
    record.alive = true;
    record.kind = kind;
    record.duration = SanitizedDuration(duration);
    record.target = node;
    if (kind == Kind::Sequence || kind == Kind::Shake) {
        // A sequence's own ease spans its whole timeline; a shake's shape comes from its points.
        record.ease = Ease::Linear;
    }
    _running.push_back({index, record.generation});
    ++_liveCount;
    return index;
}

void TweenManager::Free(uint32_t index) {
    Record& record = At(index);
    if (!record.alive) {
        return;
    }
    record.alive = false;
    record.generation = NextGeneration(record.generation);
    --_liveCount;
    _runningChanged = true;
    if (record.kind == Kind::Sequence) {
        for (const SequenceItem& item : record.items) {
            if (item.type == ItemType::Tween && Alive(item.index, item.generation)) {
                Free(item.index);
            }
        }
    }
    if (_depth > 0) {
        // A callback of this record may be running: keep its functions alive until the stack unwinds.
        _pendingFree.push_back(index);
    } else {
        Clear(index);
        _free.push_back(index);
    }
}

void TweenManager::Clear(uint32_t index) {
    Record& record = At(index);
    const uint32_t generation = record.generation;
    // Keep the buffers so a reused slot does not allocate again.
    std::vector<Vec3> points = std::move(record.shakePoints);
    std::vector<SequenceItem> items = std::move(record.items);
    points.clear();
    items.clear();
    record = Record{};
    record.generation = generation;
    record.shakePoints = std::move(points);
    record.items = std::move(items);
}

void TweenManager::FlushPendingFree() {
    if (_depth > 0) {
        return;
    }
    // Clearing runs destructors of captured state, which may kill more tweens; take the list as it grows.
    for (size_t i = 0; i < _pendingFree.size(); ++i) {
        const uint32_t index = _pendingFree[i];
        Clear(index);
        _free.push_back(index);
    }
    _pendingFree.clear();
}

// ---- the frame ---------------------------------------------------------------------------------------

void TweenManager::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Tweens) {
        return;
    }
    const Clock& clock = GetScene().GetClock();
    const double scaled = clock.DeltaTime();
    const double unscaled = clock.UnscaledDeltaTime();
    ++_depth;
    // Tweens made during the pass wait for the next frame.
    const size_t count = _running.size();
    for (size_t i = 0; i < count; ++i) {
        const RunningEntry entry = _running[i];
        if (!Alive(entry.index, entry.generation)) {
            continue;
        }
        const Record& record = At(entry.index);
        if (record.parent == NoParent) {
            UpdateRoot(entry.index, record.unscaled ? unscaled : scaled);
        }
    }
    --_depth;
    if (_runningChanged) {
        CompactRunning();
    }
    FlushPendingFree();
}

void TweenManager::CompactRunning() {
    _runningChanged = false;
    size_t write = 0;
    for (size_t read = 0; read < _running.size(); ++read) {
        const RunningEntry entry = _running[read];
        if (Alive(entry.index, entry.generation) && At(entry.index).parent == NoParent) {
            _running[write++] = entry;
        }
    }
    _running.resize(write);
}

void TweenManager::UpdateRoot(uint32_t index, double deltaTime) {
    Record* record = &At(index);
    // A node tween finds out when it writes its value, where it resolves its node anyway; others here.
    if (!UsesNode(record->kind) && record->target.IsSet() && !record->target) {
        Free(index); // the target was destroyed: end silently
        return;
    }
    if (record->paused) {
        return;
    }
    double step = std::max(deltaTime, 0.0);
    if (!record->started) {
        if (record->delayLeft > 0.0) {
            record->delayLeft -= step;
            if (record->delayLeft > TimeEpsilon) {
                return;
            }
            step = std::max(-record->delayLeft, 0.0);
            record->delayLeft = 0.0;
        }
        record->busy = true;
        if (!Start(index)) {
            return;
        }
    }
    record->busy = true;
    record->elapsed += step;
    const double full = FullDuration(*record);
    if (record->elapsed >= full - TimeEpsilon) {
        record->elapsed = full;
    }
    bool arrived = false;
    if (!Goto(index, record->elapsed, arrived)) {
        return;
    }
    bool finished = record->elapsed >= full;
    if (record->completeRequested) {
        record->elapsed = CompletionTime(*record);
        if (!Goto(index, record->elapsed, arrived)) {
            return;
        }
        finished = true;
    }
    if (finished) {
        FinishRoot(index);
    } else {
        record->busy = false;
    }
}

bool TweenManager::Start(uint32_t index) {
    Record* record = &At(index);
    const uint32_t generation = record->generation;
    record->started = true;
    record->position = -1.0;
    record->sequenceTime = -1.0;
    if (record->onStart) {
        record->onStart();
        if (!Alive(index, generation)) {
            return false;
        }
    }
    if (record->kind == Kind::Sequence) {
        if (!ResolveSequence(index)) {
            return false;
        }
    } else {
        if (!ReadCurrent(*record, record->from)) {
            Free(index); // the target is gone
            return false;
        }
        if (!Alive(index, generation)) {
            return false; // killed by its own getter
        }
        if (record->speedBased) {
            ResolveSpeed(*record, record->from);
        }
        if (record->kind == Kind::Shake) {
            BuildShake(*record);
        }
    }
    if (record->loops < 0 && record->duration <= 0.0f) {
        record->loops = 1; // an endless loop of nothing would never let go
    }
    return true;
}

bool TweenManager::Goto(uint32_t index, double time, bool& arrivedAtEnd) {
    Record* record = &At(index);
    const uint32_t generation = record->generation;
    arrivedAtEnd = false;
    if (!record->started && !Start(index)) {
        return false;
    }
    const double full = FullDuration(*record);
    time = std::clamp(time, 0.0, full);
    const double previous = record->position;
    record->position = time;

    // Which loop, and how far into it.
    const double duration = record->duration;
    int loop = std::max(record->loops, 1) - 1; // the very end belongs to the last loop
    float linear = 1.0f;
    if (duration > 0.0 && time < full) {
        // Loop k spans (k d, (k + 1) d]; one division serves the loop and the progress in it.
        const double loops = time / duration;
        loop = LoopOfProgress(loops);
        linear = static_cast<float>(std::clamp(loops - loop, 0.0, 1.0));
    }
    const bool backwards = record->loopType == LoopType::Yoyo && (loop & 1) != 0;
    if (backwards) {
        linear = 1.0f - linear;
    }
    const float eased = Ease01(*record, linear);

    if (record->kind == Kind::Sequence) {
        // Crossing into another loop: finish the one being left first, so every child and callback of
        // it is passed, then (restart) rewind to the beginning.
        if (previous >= 0.0 && duration > 0.0) {
            const int previousLoop = LoopAt(previous, duration);
            if (previousLoop != loop) {
                const bool previousBackwards = record->loopType == LoopType::Yoyo && (previousLoop & 1) != 0;
                if (!ApplySequence(index, previousBackwards ? 0.0 : record->timelineEnd)) {
                    return false;
                }
                if (record->loopType == LoopType::Restart) {
                    if (!ApplySequence(index, 0.0)) {
                        return false;
                    }
                    record->sequenceTime = -1.0; // callbacks at the start fire again
                }
            }
        }
        // A linear timeline is read in seconds, not through a float fraction, so its times stay exact.
        // At the end of a loop the timeline is at its very end (past every child's end, which a float
        // duration may fall a hair short of).
        double timeline =
            eased >= 1.0f ? record->timelineEnd : static_cast<double>(eased) * record->timelineEnd;
        if (record->ease == Ease::Linear && !record->hasCurve && duration > 0.0) {
            const double local = time >= full ? duration : std::clamp(time - loop * duration, 0.0, duration);
            const double forwardTime = local >= duration ? record->timelineEnd : local;
            timeline = backwards ? record->timelineEnd - forwardTime : forwardTime;
        }
        if (!ApplySequence(index, timeline)) {
            return false;
        }
    } else {
        if (!WriteValue(*record, eased, linear)) {
            Free(index); // its node was destroyed: end silently
            return false;
        }
        if (record->kind == Kind::Float && !Alive(index, generation)) {
            return false; // ended by its own setter
        }
    }
    if (record->onUpdate) {
        record->onUpdate();
        if (!Alive(index, generation)) {
            return false;
        }
    }
    arrivedAtEnd = time >= full && previous < full;
    return true;
}

void TweenManager::BuildShake(Record& record) {
    const int segments = std::clamp(
        Mathf::RoundToInt(static_cast<float>(record.shakeVibrato) * record.duration), 2, MaxShakePoints);
    auto& points = record.shakePoints;
    points.assign(static_cast<size_t>(segments) + 1, Vec3::Zero());
    Random& random = Random::Shared();
    const float randomness = Mathf::Clamp(record.shakeRandomness, 0.0f, 180.0f);
    // Each offset swings back across the start, turned away from straight back by up to randomness
    // degrees; with fade-out the offsets shrink evenly to nothing.
    Vec3 direction = random.OnUnitSphere();
    for (int i = 1; i < segments; ++i) {
        if (i > 1) {
            const Vec3 axis = random.OnUnitSphere();
            const float angle = random.Range(-randomness, randomness);
            direction = (Quat::AngleAxis(angle, axis) * (-direction)).Normalized();
        }
        const float fade =
            record.shakeFadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(segments) : 1.0f;
        const Vec3 unit{Mathf::Clamp(direction.x, -1.0f, 1.0f), Mathf::Clamp(direction.y, -1.0f, 1.0f),
                        Mathf::Clamp(direction.z, -1.0f, 1.0f)};
        points[static_cast<size_t>(i)] = {unit.x * record.shakeStrength.x * fade,
                                          unit.y * record.shakeStrength.y * fade,
                                          unit.z * record.shakeStrength.z * fade};
    }
}

void TweenManager::FinishRoot(uint32_t index) {
    Record* record = &At(index);
    const uint32_t generation = record->generation;
    record->busy = true; // Complete() from OnComplete has nothing left to do
    if (record->onComplete) {
        record->onComplete();
        if (!Alive(index, generation)) {
            return;
        }
    }
    Free(index);
}

void TweenManager::CompleteRoot(uint32_t index) {
    Record* record = &At(index);
    if (record->busy) {
        record->completeRequested = true; // finished once its running update or callback returns
        return;
    }
    const uint32_t generation = record->generation;
    ++_depth;
    record->busy = true;
    record->delayLeft = 0.0;
    if (record->started || Start(index)) {
        if (Alive(index, generation)) {
            record->elapsed = CompletionTime(*record);
            bool arrived = false;
            if (Goto(index, record->elapsed, arrived)) {
                FinishRoot(index);
            }
        }
    }
    --_depth;
    FlushPendingFree();
}

// ---- sequences ---------------------------------------------------------------------------------------

bool TweenManager::ResolveSequence(uint32_t index) {
    Record* sequence = &At(index);
    const uint32_t generation = sequence->generation;
    for (size_t i = 0; i < sequence->items.size(); ++i) {
        const SequenceItem item = sequence->items[i]; // copy: a getter below may run user code
        if (item.type != ItemType::Tween || !Alive(item.index, item.generation)) {
            continue;
        }
        Record& child = At(item.index);
        if (child.kind == Kind::Sequence) {
            if (!ResolveSequence(item.index)) {
                return false;
            }
            continue;
        }
        if (!child.speedBased) {
            continue;
        }
        // The child will begin where an earlier tween of the same property of the same node leaves
        // it; otherwise from the value now.
        TweenDetail::Value from;
        bool found = false;
        if (UsesNode(child.kind)) {
            for (size_t k = i; k-- > 0;) {
                const SequenceItem& earlier = sequence->items[k];
                if (earlier.type != ItemType::Tween || !Alive(earlier.index, earlier.generation)) {
                    continue;
                }
                const Record& other = At(earlier.index);
                if (other.kind == child.kind && other.axis == child.axis && other.target.IsSet() &&
                    other.target.Slot().index == child.target.Slot().index &&
                    other.target.Slot().generation == child.target.Slot().generation) {
                    from = other.to;
                    found = true;
                    break;
                }
            }
        }
        if (!found && !ReadCurrent(child, from)) {
            Free(item.index); // target gone
            continue;
        }
        if (!Alive(index, generation)) {
            return false;
        }
        if (Alive(item.index, item.generation)) {
            ResolveSpeed(At(item.index), from);
        }
    }
    Layout(index);
    return true;
}

void TweenManager::Layout(uint32_t index) {
    Record& sequence = At(index);
    double end = 0.0;
    double lastStart = 0.0;
    for (SequenceItem& item : sequence.items) {
        double length = 0.0;
        if (item.type == ItemType::Interval) {
            length = item.interval;
        } else if (item.type == ItemType::Tween && Alive(item.index, item.generation)) {
            Record& child = At(item.index);
            if (child.kind == Kind::Sequence && !child.started) {
                Layout(item.index);
            }
            if (child.loops < 0) {
                child.loops = 1;
            }
            // An unresolved speed-based child holds a speed, not a duration: it counts as 0 until then.
            length = child.delay + (child.speedBased ? 0.0 : FullDuration(child));
        }
        double position = end;
        if (item.placement == Placement::Join) {
            position = lastStart;
        } else if (item.placement == Placement::Insert) {
            position = std::max(0.0, static_cast<double>(item.insertTime));
        }
        item.position = position;
        lastStart = position;
        end = std::max(end, position + length);
    }
    sequence.duration = static_cast<float>(end);
    sequence.timelineEnd = end;
}

bool TweenManager::ApplySequence(uint32_t index, double timelineTime) {
    Record* sequence = &At(index);
    const uint32_t generation = sequence->generation;
    const double previous = sequence->sequenceTime;
    sequence->sequenceTime = timelineTime;
    const bool forward = timelineTime >= previous;
    // Forward in timeline order of insertion; backward in reverse, so earlier tweens of a property win.
    const size_t count = sequence->items.size();
    for (size_t k = 0; k < count; ++k) {
        const size_t i = forward ? k : count - 1 - k;
        const SequenceItem& item = sequence->items[i];
        switch (item.type) {
        case ItemType::Interval:
            break;
        case ItemType::Callback:
            if (forward && previous < item.position && item.position <= timelineTime && item.callback) {
                item.callback();
                if (!Alive(index, generation)) {
                    return false;
                }
            }
            break;
        case ItemType::Tween: {
            if (!Alive(item.index, item.generation)) {
                break;
            }
            Record& child = At(item.index);
            if (child.target.IsSet() && !child.target) {
                Free(item.index); // its node was destroyed: it leaves the sequence silently
                break;
            }
            double local = timelineTime - item.position - child.delay;
            if (!child.started && local < 0.0) {
                break; // not reached yet
            }
            local = std::clamp(local, 0.0, FullDuration(child));
            if (child.started && local == child.position) {
                break; // unchanged (done, or not yet moving)
            }
            bool arrived = false;
            const bool childAlive = Goto(item.index, local, arrived);
            if (!Alive(index, generation)) {
                return false;
            }
            if (childAlive && arrived && forward && child.onComplete) {
                child.onComplete();
                if (!Alive(index, generation)) {
                    return false;
                }
            }
            break;
        }
        }
    }
    return true;
}

// ---- creation ----------------------------------------------------------------------------------------

namespace {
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
    record.jumpCount = std::max(numJumps, 1);
    record.snapping = snapping;
    return Tween(IdOf(index));
}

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
    if (complete && record->parent == NoParent) {
        CompleteRoot(id.index);
        return;
    }
    Free(id.index);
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
    if (!node) {
        return 0;
    }
    int killed = 0;
    ++_depth;
    const uint32_t count = _recordCount;
    for (uint32_t i = 0; i < count; ++i) {
        const Record& record = At(i);
        if (!record.alive || record.target.Get() != node) {
            continue;
        }
        ++killed;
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
        if (At(i).alive && At(i).parent == NoParent) {
            Free(i);
        }
    }
    --_depth;
    FlushPendingFree();
}

float TweenManager::Duration(TweenId id, bool includeLoops) {
    Record* record = Resolve(id);
    if (!record || record->speedBased) {
        return 0.0f;
    }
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
        record->curve.reset();
        record->hasCurve = false;
    }
}

void TweenManager::SetEase(TweenId id, std::shared_ptr<const EaseCurve> curve) {
    if (Record* record = Resolve(id)) {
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
    record->delayLeft = record->delay;
}

void TweenManager::SetLoops(TweenId id, int count, LoopType type) {
    Record* record = Resolve(id);
    if (!record) {
        return;
    }
    if (count < 0 && record->parent != NoParent) {
        Log::Warning("Tween.SetLoops: a tween inside a sequence cannot loop forever; it plays once");
        count = 1;
    }
    record->loops = count < 0 ? -1 : std::max(count, 1);
    record->loopType = type;
}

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
        record->unscaled = unscaledTime;
    }
}

void TweenManager::SetTarget(TweenId id, Node* target) {
    Record* record = Resolve(id);
    if (!record) {
        return;
    }
    if (UsesNode(record->kind)) {
        if (record->target.Get() != target) {
            Log::Warning("Tween.SetTarget: a node tween keeps the node it was made for");
        }
        return;
    }
    record->target = target;
}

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

// ---- sequence building -------------------------------------------------------------------------------

namespace {
const char* PlacementName(Placement placement) {
    switch (placement) {
    case Placement::Append:
        return "Append";
    case Placement::Join:
        return "Join";
    case Placement::Insert:
        return "Insert";
    }
    return "Add";
}
} // namespace

void TweenManager::Add(TweenId sequenceId, Placement placement, float time, TweenId childId) {
    const std::string what = std::string("Sequence.") + PlacementName(placement);
    Record* sequence = Resolve(sequenceId);
    if (!sequence || sequence->kind != Kind::Sequence) {
        Log::Warning(what + ": the sequence is not active");
        return;
    }
    if (sequence->started) {
        Log::Error(what + ": the sequence has already started; nothing is added");
        return;
    }
    Record* child = Resolve(childId);
    if (!child) {
        Log::Warning(what + ": the tween is not active (ended, or from another scene); nothing is added");
        return;
    }
    if (child->parent != NoParent) {
        Log::Error(what + ": the tween is already in a sequence");
        return;
    }
    if (child->started) {
        Log::Error(what + ": the tween has already started playing on its own");
        return;
    }
    for (uint32_t ancestor = sequenceId.index;; ancestor = At(ancestor).parent) {
        if (ancestor == childId.index) {
            Log::Error(what + ": a sequence cannot contain itself");
            return;
        }
        if (At(ancestor).parent == NoParent) {
            break;
        }
    }
    if (child->loops < 0) {
        Log::Warning(what + ": a tween inside a sequence cannot loop forever; it plays once");
        child->loops = 1;
    }
    child->parent = sequenceId.index;
    _runningChanged = true; // it leaves the top-level list
    SequenceItem item;
    item.type = ItemType::Tween;
    item.placement = placement;
    item.insertTime = time;
    item.index = childId.index;
    item.generation = childId.generation;
    sequence->items.push_back(std::move(item));
}

void TweenManager::AddInterval(TweenId sequenceId, float seconds) {
    Record* sequence = Resolve(sequenceId);
    if (!sequence || sequence->kind != Kind::Sequence || sequence->started) {
        Log::Warning("Sequence.AppendInterval: the sequence is not active or has started");
        return;
    }
    SequenceItem item;
    item.type = ItemType::Interval;
    item.interval = SanitizedDuration(seconds);
    sequence->items.push_back(std::move(item));
}

void TweenManager::AddCallback(TweenId sequenceId, Placement placement, float time,
                               std::function<void()> callback) {
    Record* sequence = Resolve(sequenceId);
    if (!sequence || sequence->kind != Kind::Sequence || sequence->started) {
        Log::Warning("Sequence.AppendCallback: the sequence is not active or has started");
        return;
    }
    SequenceItem item;
    item.type = ItemType::Callback;
    item.placement = placement;
    item.insertTime = time;
    item.callback = std::move(callback);
    sequence->items.push_back(std::move(item));
}

} // namespace Engine
