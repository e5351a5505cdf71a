#pragma once

#include <cstdint>

namespace Lumberlane {

// Heap allocations made through operator new since the program started (every thread). The lumberlane
// program replaces the global operator new to count them, for `lumberlane bench`.
uint64_t HeapAllocations();

} // namespace Lumberlane
