#pragma once
// Replaces the global operator new/delete of the program that includes this header (include it in ONE
// translation unit: a benchmark's main file) and counts every allocation.

#include <atomic>
#include <cstdlib>
#include <new>

namespace TestSupport {
inline std::atomic<long> g_allocationCount{0};
inline long AllocationCount() {
    return g_allocationCount.load(std::memory_order_relaxed);
}
} // namespace TestSupport

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    TestSupport::g_allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// The nothrow forms too (std::stable_sort's buffer uses them): left to the runtime, their memory would come
// from its own operator new and go back through the free above, which the address sanitizer reports.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    TestSupport::g_allocationCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
