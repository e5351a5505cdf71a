#include "engine/tween/tween_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/internal/record_access.h"
#include "engine/tween/internal/tween_values.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

using TweenDetail::CompletionTime;
using TweenDetail::Ease01;
using TweenDetail::FullDuration;
using TweenDetail::ItemType;
using TweenDetail::Kind;
using TweenDetail::LoopAt;
using TweenDetail::LoopOfProgress;
using TweenDetail::MaxShakePoints;
using TweenDetail::NoParent;
using TweenDetail::ReadCurrent;
using TweenDetail::ResolveSpeed;
using TweenDetail::SanitizedDuration;
using TweenDetail::SequenceItem;
using TweenDetail::TimeEpsilon;
using TweenDetail::UsesNode;
using TweenDetail::WriteValue;

namespace {

struct Registry {
    std::vector<TweenManager*> managers;
    uint32_t nextId = 1;
};

Registry& Managers() {
    static Registry registry;
    return registry;
}

uint32_t NextGeneration(uint32_t generation) {
    // 0 marks an empty id.
    return generation + 1 == 0 ? 1 : generation + 1;
}

} // namespace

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

} // namespace Engine
