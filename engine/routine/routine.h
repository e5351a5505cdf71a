#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace Engine {

class RoutineScheduler;
class Routine;

// Identifies a started routine. Stale once the routine ends or is stopped: stopping it then does nothing.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

// A wait object polled once per frame (first poll on the frame after the wait starts) while it answers
// true; the routine resumes on the first poll that answers false.
class CustomWait {
public:
    virtual ~CustomWait() = default;
    virtual bool KeepWaiting() = 0;
};

enum class WaitKind : uint8_t {
    None,         // runnable at once (just started or resumed)
    NextFrame,    // update phase of a later frame
    ScaledTime,   // update phase once game time reaches the deadline, on a later frame
    RealTime,     // update phase once unscaled time reaches the deadline, on a later frame
    FixedStep,    // after a later physics step
    EndOfFrame,   // end-of-frame phase
    Condition,    // update phase of a later frame once the condition answers true
    Custom,       // update phase of a later frame once the wait object stops waiting
    OtherRoutine, // as soon as the awaited routine has ended
};

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double deadline = 0.0;
    uint64_t frame = 0;     // frame the wait began in
    uint64_t fixedStep = 0; // physics steps done when the wait began
    std::function<bool()> condition;
    // WaitWhile: the wait ends once the condition answers false (kept apart rather than wrapping the
    // condition, so a small condition stays within std::function's own storage).
    bool untilFalse = false;
    CustomWait* custom = nullptr;
    RoutineHandle other;
    bool begunAtEndOfFrame = false;
};

// A C++20 coroutine run by the scene's routine scheduler. A Routine object is a routine not yet
// started; StartRoutine on a component (or CoroutineRunner) takes it, runs it synchronously up to its
// first wait and returns its handle. Inside, wait with the co_await forms below.
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Coroutine frames come from a recycling pool, so a routine started again and again (a pooled
        // effect's hide timer) stops allocating once its frame size has been seen.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    explicit operator bool() const { return static_cast<bool>(_handle); }
    // Hands the coroutine to the scheduler.
    Handle Release() { return std::exchange(_handle, {}); }

private:
    void Destroy() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }
    Handle _handle;
};

namespace RoutineDetail {
// Records the wait on the suspended routine's promise; the scheduler resumes it in the matching phase.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};
} // namespace RoutineDetail

// co_await NextFrame(): resume on the next frame's update phase.
RoutineDetail::WaitAwaiter NextFrame();
// co_await WaitForSeconds(s): scaled time; zero or less resumes on the next frame.
RoutineDetail::WaitAwaiter WaitForSeconds(float seconds);
// co_await WaitForSecondsRealtime(s): unscaled time; zero or less resumes on the next frame.
RoutineDetail::WaitAwaiter WaitForSecondsRealtime(float seconds);
// co_await WaitForFixedUpdate(): resume after the next physics step.
RoutineDetail::WaitAwaiter WaitForFixedUpdate();
// co_await WaitForEndOfFrame(): resume in this frame's end-of-frame phase.
RoutineDetail::WaitAwaiter WaitForEndOfFrame();
// co_await WaitUntil(f): from the next frame on, resume once f() is true.
RoutineDetail::WaitAwaiter WaitUntil(std::function<bool()> condition);
// co_await WaitWhile(f): from the next frame on, resume once f() is false.
RoutineDetail::WaitAwaiter WaitWhile(std::function<bool()> condition);
// co_await Wait(customWait): poll customWait.KeepWaiting() once per frame from the next frame on.
// The wait object must outlive the wait (a temporary in the co_await expression does).
RoutineDetail::WaitAwaiter Wait(CustomWait& custom);
RoutineDetail::WaitAwaiter Wait(CustomWait&& custom);
// co_await Wait(handle): resume as soon as that routine has ended (at once if it already has).
RoutineDetail::WaitAwaiter Wait(RoutineHandle other);

} // namespace Engine
