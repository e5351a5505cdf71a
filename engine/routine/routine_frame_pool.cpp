// Recycles coroutine frames by size class. Everything runs on the main thread, so the free lists need no
// locking; frames larger than the biggest class go straight to the heap.
#include "engine/routine/routine.h"

#include <array>
#include <new>

namespace Engine {

namespace {

constexpr std::size_t kClassBytes = 64;
#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer every frame goes to the heap, so a use of a finished routine's frame is caught.
constexpr std::size_t kClassCount = 0;
#else
constexpr std::size_t kClassCount = 32; // frames up to 2 KiB are recycled
#endif

struct FreeFrame {
    FreeFrame* next;
};

// The small classes, where most routines fall, start with a few frames each, so the first moments of
// play with several routines of a kind at once (a race's first hits) find their frames ready.
constexpr std::size_t kPrefilledClasses = kClassCount < 8 ? kClassCount : 8; // frames up to 512 bytes
constexpr std::size_t kPrefilledFrames = 8;
// The larger classes up to 1 KiB, where the few long routines of a scene fall (a race's closing
// sequence), start with a couple each, so their first run finds a frame too.
constexpr std::size_t kLargePrefilledClasses = kClassCount < 16 ? kClassCount : 16;
constexpr std::size_t kLargePrefilledFrames = 2;

std::array<FreeFrame*, kClassCount + 1> Prefilled() {
    std::array<FreeFrame*, kClassCount + 1> lists{};
    for (std::size_t sizeClass = 0; sizeClass < kLargePrefilledClasses; ++sizeClass) {
        const std::size_t frames = sizeClass < kPrefilledClasses ? kPrefilledFrames : kLargePrefilledFrames;
        for (std::size_t i = 0; i < frames; ++i) {
            auto* frame = static_cast<FreeFrame*>(::operator new((sizeClass + 1) * kClassBytes));
            frame->next = lists[sizeClass];
            lists[sizeClass] = frame;
        }
    }
    return lists;
}

std::array<FreeFrame*, kClassCount + 1>& FreeLists() {
    static std::array<FreeFrame*, kClassCount + 1> lists = Prefilled();
    return lists;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kClassBytes - 1) / kClassBytes - 1;
}

} // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= kClassCount) {
        return ::operator new(size);
    }
    FreeFrame*& head = FreeLists()[sizeClass];
    if (head) {
        FreeFrame* frame = head;
        head = frame->next;
        return frame;
    }
    return ::operator new((sizeClass + 1) * kClassBytes);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= kClassCount) {
        ::operator delete(frame);
        return;
    }
    auto* freeFrame = static_cast<FreeFrame*>(frame);
    freeFrame->next = FreeLists()[sizeClass];
    FreeLists()[sizeClass] = freeFrame;
}

} // namespace Engine
