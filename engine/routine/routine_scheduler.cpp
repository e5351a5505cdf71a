/*
 * Runs coroutines along the phases of a frame. Start takes over a coroutine, gives it a record and
 * resumes it up to its first wait, which the awaiter hands to Suspend to be stored on the promise.
 * Phase passes walk _order, check the stored waits and resume the routines that are due, while a
 * wait for another routine ends from within Finish. Records are reused through a free list and
 * told apart by generation. Resuming, polling and destroying a coroutine run code that may call
 * back in and grow _records, so a Record reference is fetched again after them.
 */
#include "engine/routine/routine_scheduler.h"

#include "engine/core/log.h"
#include "engine/time/clock.h"

namespace Engine {

namespace {
// Game time accumulates frame lengths in double; this keeps a wait of whole frames from slipping a frame.
constexpr double kTimeTolerance = 1e-7;
} // namespace

// Returning from here lets the coroutine go on to its final suspend point, so Resume sees it as
// done and finishes it; routines waiting for it wake as after a normal end.
void Routine::promise_type::unhandled_exception() {
    Log::Error("routine ended by an exception");
}

// Answering false makes the coroutine carry on without suspending. That happens when the promise
// has no scheduler, as nothing would ever wake it, or when Suspend finds the wait already over.
bool RoutineDetail::WaitAwaiter::await_suspend(Routine::Handle handle) {
    RoutineScheduler* scheduler = handle.promise().scheduler;
    return scheduler && scheduler->Suspend(handle, std::move(wait));
}

namespace {
RoutineDetail::WaitAwaiter MakeWait(WaitKind kind) {
    RoutineDetail::WaitAwaiter awaiter;
    awaiter.wait.kind = kind;
    return awaiter;
}
} // namespace

RoutineDetail::WaitAwaiter NextFrame() {
    return MakeWait(WaitKind::NextFrame);
}
RoutineDetail::WaitAwaiter WaitForSeconds(float seconds) {
    auto awaiter = MakeWait(WaitKind::ScaledTime);
    // Holds a length of time for now; Suspend adds the current clock time to turn it into a
    // deadline.
    awaiter.wait.deadline = seconds;
    return awaiter;
}
RoutineDetail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    auto awaiter = MakeWait(WaitKind::RealTime);
    awaiter.wait.deadline = seconds;
    return awaiter;
}
RoutineDetail::WaitAwaiter WaitForFixedUpdate() {
    return MakeWait(WaitKind::FixedStep);
}
RoutineDetail::WaitAwaiter WaitForEndOfFrame() {
    return MakeWait(WaitKind::EndOfFrame);
}
RoutineDetail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    auto awaiter = MakeWait(WaitKind::Condition);
    awaiter.wait.condition = std::move(condition);
    return awaiter;
}
RoutineDetail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    auto awaiter = MakeWait(WaitKind::Condition);
    awaiter.wait.condition = std::move(condition);
    awaiter.wait.untilFalse = true;
    return awaiter;
}
RoutineDetail::WaitAwaiter Wait(CustomWait& custom) {
    auto awaiter = MakeWait(WaitKind::Custom);
    awaiter.wait.custom = &custom;
    return awaiter;
}
RoutineDetail::WaitAwaiter Wait(CustomWait&& custom) {
    auto awaiter = MakeWait(WaitKind::Custom);
    awaiter.wait.custom = &custom;
    return awaiter;
}
RoutineDetail::WaitAwaiter Wait(RoutineHandle other) {
    auto awaiter = MakeWait(WaitKind::OtherRoutine);
    awaiter.wait.other = other;
    return awaiter;
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineScheduler::RoutineScheduler(Clock& clock) : _clock(clock) {
    constexpr size_t kRoom = 256;
    _records.reserve(kRoom);
    _order.reserve(2 * kRoom); // removed entries wait in it until half of it is holes
    _owners.Reserve(kRoom);
}

// Appends the routine to _order and to its owner's list before running it, so its body can already
// stop itself, be found by owner or start others. An empty Routine gives the empty handle.
RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner) {
    Routine::Handle coroutine = routine.Release();
    if (!coroutine) {
        return {};
    }
    uint32_t index;
    if (_firstFree != UINT32_MAX) {
        index = _firstFree;
        _firstFree = _records[index].nextFree;
    } else {
        index = static_cast<uint32_t>(_records.size());
        _records.emplace_back();
    }
    Record& record = _records[index];
    record.coroutine = coroutine;
    record.owner = owner;
    record.alive = true;
    record.stopRequested = false;
    record.nextFree = UINT32_MAX;
    record.startSerial = _startCount++;
    record.orderSlot = static_cast<uint32_t>(_order.size());
    coroutine.promise().scheduler = this;
    coroutine.promise().wait = {};
    _order.push_back(index);
    LinkToOwner(index);
    ++_running;
    // Taken before Resume because a routine that ends without waiting is finished in there, which
    // changes the record's generation. The caller then gets a handle that is already stale.
    RoutineHandle handle{index, record.generation};
    Resume(index);
    return handle;
}

// Stamps the wait with the frame and step counts IsDue compares against. A time wait becomes
// absolute here: 0.5 seconds begun at game time 10 gives the deadline 10.5.
bool RoutineScheduler::Suspend(Routine::Handle coroutine, RoutineWait wait) {
    wait.frame = _clock.FrameCount();
    wait.fixedStep = _clock.FixedStepCount();
    wait.begunAtEndOfFrame = _inEndOfFrame;
    switch (wait.kind) {
    case WaitKind::ScaledTime:
        wait.deadline += _clock.GameTime();
        break;
    case WaitKind::RealTime:
        wait.deadline += _clock.UnscaledTime();
        break;
    case WaitKind::OtherRoutine:
        if (!IsRunning(wait.other)) {
            return false;
        }
        // Counted so that ResumeWaitersOf can skip its search when nobody waits for a routine.
        // Resume and Finish take the count back, whichever comes first.
        ++_waitingForOthers;
        break;
    default:
        break;
    }
    coroutine.promise().wait = std::move(wait);
    return true;
}

// A coroutine may only be destroyed while suspended, so one that is executing is just marked;
// Resume or RunPhase finishes it once control is back there. A stale handle does nothing.
void RoutineScheduler::Stop(RoutineHandle handle) {
    Record* record = Find(handle);
    if (!record) {
        return;
    }
    if (record->executing) {
        record->stopRequested = true;
        return;
    }
    Finish(handle.index);
}

void RoutineScheduler::StopAllOwnedBy(const void* owner) {
    if (!owner) {
        // Routines without an owner are not in the owner index, so they are found by going through
        // all the records.
        for (uint32_t i = 0; i < _records.size(); ++i) {
            Record& record = _records[i];
            if (record.alive && !record.owner) {
                Stop({i, record.generation});
            }
        }
        return;
    }
    // A stop runs the routine's local destructors, which may stop or start others, so the owner's list
    // is looked up again after each one. Routines started meanwhile are left running, and one that is
    // executing only gets its stop request, so every turn ends one routine or marks one.
    const uint64_t startedBefore = _startCount;
    for (;;) {
        const RoutineOwnerIndex::Range* range = _owners.Find(owner);
        uint32_t index = range ? range->first : RoutineOwnerIndex::kNone;
        while (index != RoutineOwnerIndex::kNone &&
               (_records[index].stopRequested || _records[index].startSerial >= startedBefore)) {
            index = _records[index].nextOfOwner;
        }
        if (index == RoutineOwnerIndex::kNone) {
            return;
        }
        Stop({index, _records[index].generation});
    }
}

void RoutineScheduler::StopAll() {
    for (uint32_t i = 0; i < _records.size(); ++i) {
        if (_records[i].alive) {
            Stop({i, _records[i].generation});
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return Find(handle) != nullptr;
}

void RoutineScheduler::RunUpdatePhase() {
    RunPhase(Phase::Update);
}
void RoutineScheduler::RunFixedStepPhase() {
    RunPhase(Phase::FixedStep);
}
void RoutineScheduler::RunEndOfFramePhase() {
    _inEndOfFrame = true;
    RunPhase(Phase::EndOfFrame);
    _inEndOfFrame = false;
}

// Tells whether the wait ends in this phase. Phase and frame are tested before a condition or
// custom object is called, so those run only in an update phase after the frame the wait began in.
bool RoutineScheduler::IsDue(const RoutineWait& wait, Phase phase) const {
    const bool laterFrame = _clock.FrameCount() > wait.frame;
    switch (wait.kind) {
    case WaitKind::NextFrame:
        return phase == Phase::Update && laterFrame;
    case WaitKind::ScaledTime:
        // With a deadline of 10.5, an accumulated time of 10.49999999 already counts as reached.
        return phase == Phase::Update && laterFrame && _clock.GameTime() + kTimeTolerance >= wait.deadline;
    case WaitKind::RealTime:
        return phase == Phase::Update && laterFrame &&
               _clock.UnscaledTime() + kTimeTolerance >= wait.deadline;
    case WaitKind::FixedStep:
        // Compares steps, not frames, so a wait begun after step 7 is due after step 8 even within
        // the same frame.
        return phase == Phase::FixedStep && _clock.FixedStepCount() > wait.fixedStep;
    case WaitKind::EndOfFrame:
        // A wait begun during this frame's end-of-frame pass waits for the next frame's.
        return phase == Phase::EndOfFrame && !(wait.begunAtEndOfFrame && !laterFrame);
    case WaitKind::Condition:
        // WaitUntil has untilFalse false and is due when the condition gives true; WaitWhile has
        // it true and is due on false. An empty condition is due at once.
        return phase == Phase::Update && laterFrame &&
               (!wait.condition || wait.condition() != wait.untilFalse);
    case WaitKind::Custom:
        return phase == Phase::Update && laterFrame && (!wait.custom || !wait.custom->KeepWaiting());
    case WaitKind::None:
    case WaitKind::OtherRoutine:
        return false;
    }
    return false;
}

void RoutineScheduler::RunPhase(Phase phase) {
    ++_passDepth;
    // Fixed up front, so routines started during the pass are first polled in the next one. The
    // places stay valid because _order neither shrinks nor is compacted while _passDepth is above
    // zero.
    const size_t count = _order.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = _order[i];
        if (index == UINT32_MAX) {
            continue;
        }
        Record& record = _records[index];
        if (!record.alive || record.executing) {
            continue;
        }
        // A condition or custom wait may end its own routine while it is polled (deactivating the
        // owner's node). Polling counts as executing, so that stop is deferred to here instead of
        // destroying the frame that holds the callable being run.
        record.executing = true;
        const bool due = IsDue(record.coroutine.promise().wait, phase);
        Record& polled = _records[index]; // the poll may have started routines and grown the vector
        polled.executing = false;
        if (polled.stopRequested) {
            Finish(index);
        } else if (due) {
            Resume(index);
        }
    }
    --_passDepth;
    // Only the outermost pass compacts, and only once holes make up half the list, such as 5 of 10
    // entries.
    if (_passDepth == 0 && _holes > 0 && _holes * 2 >= _order.size()) {
        CompactOrder();
    }
}

// Closes the holes in place and keeps the start order. Each moved record must learn its new place,
// since Finish clears the entry through orderSlot: {4, hole, 2} becomes {4, 2} and record 2 goes
// from place 2 to 1.
void RoutineScheduler::CompactOrder() {
    size_t kept = 0;
    for (const uint32_t index : _order) {
        if (index != UINT32_MAX) {
            _records[index].orderSlot = static_cast<uint32_t>(kept);
            _order[kept++] = index;
        }
    }
    _order.resize(kept);
    _holes = 0;
}

void RoutineScheduler::Resume(uint32_t index) {
    Record& record = _records[index];
    Routine::Handle coroutine = record.coroutine;
    if (coroutine.promise().wait.kind == WaitKind::OtherRoutine) {
        --_waitingForOthers;
    }
    // Cleared before running, so that a routine which ends without waiting again is not taken off
    // _waitingForOthers a second time in Finish.
    coroutine.promise().wait.kind = WaitKind::None;
    record.executing = true;
    coroutine.resume();
    Record& after = _records[index]; // the vector may have grown while the routine ran
    after.executing = false;
    if (coroutine.done() || after.stopRequested) {
        Finish(index);
        return;
    }
}

// Retires the record completely before destroying the frame, so code run by the destructors sees
// the routine as ended and may reuse the record at once. The coroutine must be suspended, and its
// handle and old identity are copied out first.
void RoutineScheduler::Finish(uint32_t index) {
    Record& record = _records[index];
    RoutineHandle finished{index, record.generation};
    Routine::Handle coroutine = record.coroutine;
    if (coroutine.promise().wait.kind == WaitKind::OtherRoutine) {
        --_waitingForOthers;
    }
    UnlinkFromOwner(index);
    record.alive = false;
    record.coroutine = {};
    record.owner = nullptr;
    // The new generation makes existing handles stale. It skips 0 on wrapping, because 0 marks the
    // empty handle.
    record.generation = record.generation + 1 == 0 ? 1 : record.generation + 1;
    record.nextFree = _firstFree;
    _firstFree = index;
    --_running;
    // Leaves a hole instead of erasing, which would shift the places that a running pass and the
    // other records rely on.
    _order[record.orderSlot] = UINT32_MAX;
    ++_holes;
    record.orderSlot = UINT32_MAX;
    // Outside a pass nothing holds a place in _order, so removed entries at its end go at once: a
    // routine started and stopped between frames (a pooled effect's timer) leaves the list as it was.
    if (_passDepth == 0) {
        while (!_order.empty() && _order.back() == UINT32_MAX) {
            _order.pop_back();
            --_holes;
        }
    }
    // Destroying the frame runs the routine's local destructors, which may stop or start other routines.
    coroutine.destroy();
    ResumeWaitersOf(finished);
}

// Matches on the handle from before the generation changed. A resumed waiter may itself end and
// come back here through Finish, so a chain of routines waiting on each other unwinds in one call;
// the list can change meanwhile, hence the fresh size check each turn.
void RoutineScheduler::ResumeWaitersOf(RoutineHandle finished) {
    for (size_t i = 0; _waitingForOthers > 0 && i < _order.size(); ++i) {
        const uint32_t index = _order[i];
        if (index == UINT32_MAX) {
            continue;
        }
        Record& record = _records[index];
        if (record.alive && !record.executing) {
            const RoutineWait& wait = record.coroutine.promise().wait;
            if (wait.kind == WaitKind::OtherRoutine && wait.other == finished) {
                Resume(index);
            }
        }
    }
}

// Appends the record to its owner's doubly linked list, which runs through the records by index in
// start order. Without an owner both links stay kNone.
void RoutineScheduler::LinkToOwner(uint32_t index) {
    Record& record = _records[index];
    record.previousOfOwner = record.nextOfOwner = RoutineOwnerIndex::kNone;
    if (!record.owner) {
        return;
    }
    RoutineOwnerIndex::Range& range = _owners.Insert(record.owner);
    if (range.last == RoutineOwnerIndex::kNone) {
        range.first = index;
    } else {
        _records[range.last].nextOfOwner = index;
        record.previousOfOwner = range.last;
    }
    range.last = index;
}

// Needs record.owner, so Finish calls it before clearing that field. Taking 7 out of 3, 7, 9 links
// 3 and 9 to each other; at either end the range's first or last moves instead.
void RoutineScheduler::UnlinkFromOwner(uint32_t index) {
    Record& record = _records[index];
    if (!record.owner) {
        return;
    }
    RoutineOwnerIndex::Range* range = _owners.Find(record.owner);
    if (record.previousOfOwner != RoutineOwnerIndex::kNone) {
        _records[record.previousOfOwner].nextOfOwner = record.nextOfOwner;
    } else {
        range->first = record.nextOfOwner;
    }
    if (record.nextOfOwner != RoutineOwnerIndex::kNone) {
        _records[record.nextOfOwner].previousOfOwner = record.previousOfOwner;
    } else {
        range->last = record.previousOfOwner;
    }
    record.previousOfOwner = record.nextOfOwner = RoutineOwnerIndex::kNone;
    // The last routine of the owner is gone, so its entry is dropped; range must not be used after
    // this.
    if (range->first == RoutineOwnerIndex::kNone) {
        _owners.Erase(record.owner);
    }
}

// Null for the empty handle, an index out of range, or a record that has ended or now serves a
// later routine.
RoutineScheduler::Record* RoutineScheduler::Find(RoutineHandle handle) {
    if (handle.generation == 0 || handle.index >= _records.size()) {
        return nullptr;
    }
    Record& record = _records[handle.index];
    return record.alive && record.generation == handle.generation ? &record : nullptr;
}

const RoutineScheduler::Record* RoutineScheduler::Find(RoutineHandle handle) const {
    return const_cast<RoutineScheduler*>(this)->Find(handle);
}

} // namespace Engine
