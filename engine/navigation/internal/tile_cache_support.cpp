/*
 * Supplies what Detour's tile cache needs from its owner: layer storage by plain copy, scratch
 * memory for tile rebuilds, and the final area and flags of the polygons. The arena serves
 * requests by advancing an offset, adds up how much was asked for, and uses that sum at the next
 * reset to size its block. Memory from alloc therefore lasts only until the next reset.
 */
#include "engine/navigation/internal/tile_cache_support.h"

#include "engine/navigation/nav_mesh_area.h"

#include <DetourNavMeshBuilder.h>

#include <cstring>

namespace Engine::NavigationDetail {

namespace {
constexpr size_t kAlignment = alignof(std::max_align_t);

// Works because the alignment is a power of two: with 16, a size of 20 becomes 35 & ~15 = 32, and
// 32 stays 32.
size_t AlignUp(size_t size) {
    return (size + kAlignment - 1) & ~(kAlignment - 1);
}
} // namespace

dtStatus PassThroughCompressor::compress(const unsigned char* buffer, const int bufferSize,
                                         unsigned char* compressed, const int maxCompressedSize,
                                         int* compressedSize) {
    if (bufferSize > maxCompressedSize) {
        return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    }
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus PassThroughCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                           unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
    if (compressedSize > maxBufferSize) {
        return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    }
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

ArenaAllocator::ArenaAllocator(size_t capacity)
    : _block(new unsigned char[AlignUp(capacity)]), _capacity(AlignUp(capacity)) {}

ArenaAllocator::~ArenaAllocator() {
    for (unsigned char* block : _overflow) {
        delete[] block;
    }
}

void ArenaAllocator::reset() {
    for (unsigned char* block : _overflow) {
        delete[] block;
    }
    _overflow.clear();
    // Half as much again is added as slack: 100000 wanted bytes give a block of 150000. The old
    // contents are not carried over.
    if (_wanted > _capacity) {
        _capacity = AlignUp(_wanted + _wanted / 2);
        _block.reset(new unsigned char[_capacity]);
    }
    _top = 0;
    _wanted = 0;
}

void* ArenaAllocator::alloc(const size_t size) {
    const size_t aligned = AlignUp(size);
    // Counted before the fit test, so requests that overflow also enter the size used by the next
    // reset.
    _wanted += aligned;
    if (_top + aligned <= _capacity) {
        void* memory = _block.get() + _top;
        _top += aligned;
        return memory;
    }
    _overflow.push_back(new unsigned char[aligned]);
    return _overflow.back();
}

void AreaFlagsProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                               unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        // Recast marks every walkable voxel with one area id; carved voxels never become polygons.
        if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) {
            polyAreas[i] = static_cast<unsigned char>(NavMeshArea::Walkable);
        }
        // The flags have 16 bits, one per area: area 3 gives 8. An area of 16 or more has no bit
        // and gets no flags.
        polyFlags[i] = polyAreas[i] < 16 ? static_cast<unsigned short>(1u << polyAreas[i]) : 0;
    }
}

} // namespace Engine::NavigationDetail
