#pragma once

#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <cstddef>
#include <memory>
#include <vector>

// Only the navigation module's own sources include this header (it pulls in Detour).
namespace Engine::NavigationDetail {

// Tile layers are small and rebuilt often; storing them as they are costs a little memory and saves a
// compression pass on every carve.
class PassThroughCompressor final : public dtTileCacheCompressor {
public:
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override;
};

// Scratch memory for rebuilding one tile: allocations come from one block that the tile cache resets
// before each tile. A tile that needs more than the block takes separate blocks for that build, and the
// next reset grows the main block to the size seen, so steady carving allocates nothing.
class ArenaAllocator final : public dtTileCacheAlloc {
public:
    explicit ArenaAllocator(size_t capacity = 64 * 1024);
    ~ArenaAllocator() override;
    ArenaAllocator(const ArenaAllocator&) = delete;
    ArenaAllocator& operator=(const ArenaAllocator&) = delete;

    void reset() override;
    void* alloc(const size_t size) override;
    void free(void* /*ptr*/) override {}

private:
    std::unique_ptr<unsigned char[]> _block;
    size_t _capacity;
    size_t _top = 0;
    size_t _wanted = 0;
    std::vector<unsigned char*> _overflow;
};

// Gives the polygons of every rebuilt tile their area and the query flag of that area.
class AreaFlagsProcess final : public dtTileCacheMeshProcess {
public:
    void process(struct dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override;
};

struct TileCacheSupport {
    PassThroughCompressor compressor;
    ArenaAllocator allocator;
    AreaFlagsProcess meshProcess;
};

} // namespace Engine::NavigationDetail
