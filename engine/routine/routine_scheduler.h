#pragma once

#include "engine/routine/routine.h"
#include "engine/routine/routine_owner_index.h"

#include <vector>

namespace Engine {

class Clock;

// Owns every running routine of a scene and resumes each in the phase its wait names, in start order.
class RoutineScheduler {
public:
    // Room for the routines a scene runs at once is made here, with the scene, so the first busy moments
    // of play (a race's first hits, its finish) do not grow the lists.
    explicit RoutineScheduler(Clock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait. Returns an empty handle for an empty routine. The owner
    // (may be null) is opaque here: only its address is kept, for StopAllOwnedBy to match.
    RoutineHandle Start(Routine routine, const void* owner);
    // Stops a routine; a routine stopping itself ends when it next suspends. Stale handles do nothing.
    void Stop(RoutineHandle handle);
    // Stops the owner's routines that were running when called, in start order; costs the number of
    // the owner's routines, not of all routines.
    void StopAllOwnedBy(const void* owner);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const { return _running; }

    void RunUpdatePhase();
    void RunFixedStepPhase();
    void RunEndOfFramePhase();

    // Used by the awaiters: false when the wait is already over and the routine goes straight on.
    bool Suspend(Routine::Handle coroutine, RoutineWait wait);

private:
    struct Record {
        Routine::Handle coroutine;
        const void* owner = nullptr;
        uint32_t generation = 1;
        bool alive = false;
        bool executing = false;
        bool stopRequested = false;
        uint32_t nextFree = UINT32_MAX;
        uint32_t orderSlot = UINT32_MAX; // its entry in _order
        // The owner's routines in start order (not kept for routines without an owner).
        uint32_t previousOfOwner = UINT32_MAX;
        uint32_t nextOfOwner = UINT32_MAX;
        uint64_t startSerial = 0;
    };

    enum class Phase { Update, FixedStep, EndOfFrame };
    void RunPhase(Phase phase);
    bool IsDue(const RoutineWait& wait, Phase phase) const;
    void Resume(uint32_t index);
    void Finish(uint32_t index);
    void ResumeWaitersOf(RoutineHandle finished);
    void LinkToOwner(uint32_t index);
    void UnlinkFromOwner(uint32_t index);
    void CompactOrder();
    Record* Find(RoutineHandle handle);
    const Record* Find(RoutineHandle handle) const;

    Clock& _clock;
    std::vector<Record> _records;
    std::vector<uint32_t> _order; // record indexes in start order; UINT32_MAX marks a removed entry
    RoutineOwnerIndex _owners;
    uint64_t _startCount = 0;
    size_t _waitingForOthers = 0; // routines suspended on Wait(handle), so most finishes look for none
    uint32_t _firstFree = UINT32_MAX;
    size_t _running = 0;
    size_t _holes = 0;
    int _passDepth = 0;
    bool _inEndOfFrame = false;
};

} // namespace Engine
