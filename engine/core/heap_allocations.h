#pragma once

#include <cstdint>

namespace Engine {

// Heap allocations made through operator new since the program started (every thread), for figures that
// count them (`lumberlane bench`, the benchmark programs, allocation tests). A program counts only when
// it links the target `engine_heap_counter`, which replaces the global operator new and delete with
// counting forms over malloc and free; elsewhere this function is not defined, so reading a count that
// nobody keeps fails to link rather than reading zero.
uint64_t HeapAllocations();

} // namespace Engine
