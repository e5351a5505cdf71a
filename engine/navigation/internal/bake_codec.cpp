/*
 * Turns navigation tile layers into base64 text and back, and hashes everything a rasterisation
 * reads into a key. Encoding writes a format word, then each layer's header with the index of its
 * grid, then the distinct grids, whose rows are XORed with the row above and run-length packed.
 * Decoding walks the same order, undoes each step in reverse and checks sizes, indices, headers
 * and cell connections before it builds any layer. Loading and mere checking share that one
 * decoder, so both accept exactly the same texts. Any change to the order or width of the fields
 * has to be made on both sides at once.
 */
#include "engine/navigation/internal/bake_codec.h"

#include <DetourCommon.h>
#include <DetourTileCacheBuilder.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>

namespace Engine::NavigationDetail {

namespace {

// ---- key ------------------------------------------------------------------------------------------------

// Two 64-bit hashes of the same bytes (FNV-1a, and a multiply-rotate one), so an accidental match of all
// 128 bits is out of reach.
class KeyHash {
public:
    // Both hashes take one byte at a time and carry their state over, so the result depends on the
    // order of the calls and not on how the bytes were split between them.
    void Bytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            _fnv = (_fnv ^ bytes[i]) * 0x100000001b3ull;
            _mix = (_mix ^ bytes[i]) * 0x9e3779b97f4a7c15ull;
            _mix ^= _mix >> 29;
        }
    }
    // Hashes the object's memory as it lies. This suits plain numbers; a struct with padding would
    // bring in bytes of no fixed value, which is why Vector feeds its three floats one by one.
    // Floats count bit for bit, so 0.0 and -0.0 give different keys.
    template <typename T> void Value(const T& value) { Bytes(&value, sizeof value); }
    void Vector(const Vec3& v) {
        Value(v.x);
        Value(v.y);
        Value(v.z);
    }
    // Sixteen digits for each hash, highest four bits first. Leading zeros are kept, so the key is
    // 32 characters whatever the values.
    std::string Hex() const {
        static constexpr char kDigits[] = "0123456789abcdef";
        std::string out;
        for (uint64_t part : {_fnv, _mix}) {
            for (int shift = 60; shift >= 0; shift -= 4) {
                out.push_back(kDigits[(part >> shift) & 0xF]);
            }
        }
        return out;
    }

private:
    uint64_t _fnv = 0xcbf29ce484222325ull;
    uint64_t _mix = 0x84222325cbf29ce4ull;
};

// ---- bytes ----------------------------------------------------------------------------------------------

// As Detour lays a layer out: the header, padded to four bytes, then the grids.
constexpr size_t kHeaderSize = (sizeof(dtTileCacheLayerHeader) + 3) & ~size_t{3};
constexpr uint32_t kFormat = 0x4E4C4231; // "NLB1"

// Lowest byte first on any machine, matching Reader::U32. The value 0x00000102 is stored as 02 01
// 00 00.
void PutU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// Reads forward through bytes it does not own; views handed out by Take point into the same
// storage and last only as long as it does. A read that fails moves nothing.
class Reader {
public:
    explicit Reader(std::string_view bytes) : _bytes(bytes) {}
    bool U32(uint32_t& value) {
        // _at never passes the end, so this subtraction cannot wrap. Comparing what is left with
        // what is wanted also avoids the overflow that adding a large size to _at could cause.
        if (_bytes.size() - _at < 4) {
            return false;
        }
        value = 0;
        for (int i = 0; i < 4; ++i) {
            value |= static_cast<uint32_t>(static_cast<unsigned char>(_bytes[_at + i])) << (8 * i);
        }
        _at += 4;
        return true;
    }
    bool Take(size_t size, std::string_view& out) {
        if (_bytes.size() - _at < size) {
            return false;
        }
        out = _bytes.substr(_at, size);
        _at += size;
        return true;
    }
    bool AtEnd() const { return _at == _bytes.size(); }

private:
    std::string_view _bytes;
    size_t _at = 0;
};

// Runs of one byte as (count - 2 + 128, byte) for 2 to 129 copies; anything else as (count - 1, bytes...)
// for 1 to 128 literal bytes.
void PackRuns(const unsigned char* data, size_t size, std::string& out) {
    // For example A A A B C C packs to 129 A, 0 B, 128 C: a run of three, one literal, a run of
    // two. The cap of 129 copies makes the highest control byte 129 - 2 + 128 = 255.
    size_t i = 0;
    while (i < size) {
        size_t run = 1;
        while (i + run < size && run < 129 && data[i + run] == data[i]) {
            ++run;
        }
        if (run >= 2) {
            out.push_back(static_cast<char>(run - 2 + 128));
            out.push_back(static_cast<char>(data[i]));
            i += run;
            continue;
        }
        // The byte at i differs from the next one or is the last, so it is literal in any case.
        // The loop then stops just before two equal bytes, leaving them to start a run on the next
        // round.
        size_t literal = 1;
        while (i + literal < size && literal < 128 &&
               !(i + literal + 1 < size && data[i + literal] == data[i + literal + 1])) {
            ++literal;
        }
        out.push_back(static_cast<char>(literal - 1));
        out.append(reinterpret_cast<const char*>(data + i), literal);
        i += literal;
    }
}

// Succeeds only when the packed bytes come to exactly `size` bytes. `size` is reserved up front,
// so the caller must bound it first, as Decode does with kMaxGrid.
bool UnpackRuns(std::string_view packed, size_t size, std::vector<unsigned char>& out) {
    out.clear();
    out.reserve(size);
    size_t i = 0;
    while (i < packed.size()) {
        const auto control = static_cast<unsigned char>(packed[i++]);
        if (control >= 128) {
            // A run's control byte needs one byte after it; data ending here was cut short.
            if (i >= packed.size()) {
                return false;
            }
            out.insert(out.end(), static_cast<size_t>(control) - 128 + 2,
                       static_cast<unsigned char>(packed[i++]));
        } else {
            const size_t literal = static_cast<size_t>(control) + 1;
            if (packed.size() - i < literal) {
                return false;
            }
            out.insert(out.end(), packed.begin() + static_cast<std::ptrdiff_t>(i),
                       packed.begin() + static_cast<std::ptrdiff_t>(i + literal));
            i += literal;
        }
        // Checked after each piece rather than at the end, so bad data can overshoot `size` by at
        // most one piece of 129 bytes before it is refused.
        if (out.size() > size) {
            return false;
        }
    }
    return out.size() == size;
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes become four characters of six bits, and a short last group is filled with '='. The
// single byte 0x4D gives the group 0x4D0000, whose first two sixes are 19 and 16, so the text is
// "TQ==".
std::string ToBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (i + 1 < bytes.size()) {
            group |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        }
        if (i + 2 < bytes.size()) {
            group |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 2]));
        }
        out.push_back(kBase64[(group >> 18) & 63]);
        out.push_back(kBase64[(group >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? kBase64[(group >> 6) & 63] : '=');
        out.push_back(i + 2 < bytes.size() ? kBase64[group & 63] : '=');
    }
    return out;
}

// Strict: a length that is not a multiple of four, a line break or any other character outside the
// alphabet fails. Empty text succeeds with no bytes, and Decode then refuses it for lack of a
// format word.
bool FromBase64(std::string_view text, std::string& out) {
    if (text.size() % 4 != 0) {
        return false;
    }
    std::array<int, 256> values{};
    values.fill(-1);
    for (int i = 0; i < 64; ++i) {
        values[static_cast<unsigned char>(kBase64[i])] = i;
    }
    out.clear();
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t group = 0;
        int padding = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding counts only as the third or fourth character of the last group. The shift
            // still happens, so the real bits end up where the byte extraction below expects them.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                ++padding;
                group <<= 6;
                continue;
            }
            const int value = values[static_cast<unsigned char>(c)];
            // Once a '=' was seen, a further ordinary character in the group is an error, so
            // "TQ=A" fails.
            if (value < 0 || padding > 0) {
                return false;
            }
            group = (group << 6) | static_cast<uint32_t>(value);
        }
        out.push_back(static_cast<char>((group >> 16) & 0xFF));
        if (padding < 2) {
            out.push_back(static_cast<char>((group >> 8) & 0xFF));
        }
        if (padding < 1) {
            out.push_back(static_cast<char>(group & 0xFF));
        }
    }
    return true;
}

// The row width of a layer's grids, from its header.
size_t RowWidth(const unsigned char* header) {
    // Copied out instead of cast, because a byte buffer gives no promise of the header's
    // alignment. The result is at least 1: with a width of 0 the encoder would XOR each byte with
    // itself and lose the grid.
    dtTileCacheLayerHeader parsed;
    std::memcpy(&parsed, header, sizeof parsed);
    return std::max<size_t>(1, parsed.width);
}

// A layer the tile cache can read without leaving its buffers: its header's own magic and version, its
// grids exactly as large as the header says, its usable region inside them, and (checked once per
// distinct grid, ConnectionsStayInside) no cell connected to a neighbour outside the grid: the region
// builder follows connections without bounds checks.
bool CheckHeader(std::string_view bytes, size_t gridSize, size_t gridWidth, std::string& problem) {
    // The caller must have made sure that `bytes` holds a whole header; Decode does so by
    // accepting no header size but kHeaderSize.
    dtTileCacheLayerHeader header;
    std::memcpy(&header, bytes.data(), sizeof header);
    const size_t width = header.width;
    const size_t height = header.height;
    if (header.magic != DT_TILECACHE_MAGIC || header.version != DT_TILECACHE_VERSION) {
        problem = "a layer header of another kind";
        return false;
    }
    // A 48 x 48 layer must bring 3 * 48 * 48 = 6912 grid bytes. The width must also equal the one
    // stored with the grid, since the connections were checked with that one. A width or height of
    // 0 fails here too, as maxx or maxy cannot be below it.
    if (gridSize != 3 * width * height || width != gridWidth || header.minx > header.maxx ||
        header.maxx >= width || header.miny > header.maxy || header.maxy >= height ||
        header.hmin > header.hmax) {
        problem = "a layer whose grids do not match its header";
        return false;
    }
    for (int k = 0; k < 3; ++k) {
        if (!std::isfinite(header.bmin[k]) || !std::isfinite(header.bmax[k])) {
            problem = "a layer with bounds that are not numbers";
            return false;
        }
    }
    return true;
}

// The grids are heights, areas and connections of width x height cells each.
bool ConnectionsStayInside(const std::vector<unsigned char>& grids, size_t width) {
    // An empty grid passes this function with a height of 0; a layer that names it is then refused
    // by CheckHeader.
    if (width == 0 || grids.size() % (3 * width) != 0) {
        return false;
    }
    const size_t height = grids.size() / (3 * width);
    const unsigned char* cons = grids.data() + 2 * width * height;
    for (size_t y = 0; y < height; ++y) {
        for (size_t x = 0; x < width; ++x) {
            // Only the low four bits hold directions; the upper four are ignored here.
            const unsigned char connected = cons[x + y * width] & 0xF;
            // Directions 0 to 3: -x, +y, +x, -y.
            if (((connected & 1) && x == 0) || ((connected & 2) && y + 1 == height) ||
                ((connected & 4) && x + 1 == width) || ((connected & 8) && y == 0)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

// Fields go in one by one, so struct padding never reaches the hash. Anything new that changes the
// rasterised layers has to be added here, or bakes made with another value of it would still
// match.
std::string RasterKey(const NavGeometry& geometry, const NavMeshBuildSettings& settings) {
    KeyHash hash;
    hash.Value(kRasterVersion);
    hash.Value(settings.agentRadius);
    hash.Value(settings.agentHeight);
    hash.Value(settings.agentMaxClimb);
    hash.Value(settings.agentMaxSlope);
    hash.Value(settings.cellSize);
    hash.Value(settings.cellHeight);
    hash.Value(settings.tileSize);
    // The count goes in before the contents, so values cannot move from the end of one array to
    // the start of the next and leave the hashed bytes unchanged.
    hash.Value(geometry.vertices.size());
    hash.Bytes(geometry.vertices.data(), geometry.vertices.size() * sizeof(float));
    hash.Value(geometry.triangles.size());
    hash.Bytes(geometry.triangles.data(), geometry.triangles.size() * sizeof(int));
    hash.Vector(geometry.boundsMin);
    hash.Vector(geometry.boundsMax);
    hash.Value(geometry.blockingFrom);
    hash.Value(geometry.blockingSolids.size());
    for (const ColliderGeometry& solid : geometry.blockingSolids) {
        hash.Value(static_cast<uint8_t>(solid.shape));
        hash.Vector(solid.center);
        hash.Value(solid.rotation.x);
        hash.Value(solid.rotation.y);
        hash.Value(solid.rotation.z);
        hash.Value(solid.rotation.w);
        hash.Vector(solid.halfExtents);
        hash.Value(solid.radius);
        hash.Value(solid.halfSegment);
        hash.Value(solid.axis);
    }
    return hash.Hex();
}

std::string EncodeLayers(const RasterCache::Layers& layers) {
    std::string bytes;
    PutU32(bytes, kFormat);
    PutU32(bytes, static_cast<uint32_t>(layers.size()));
    // Distinct grids (what follows a header) in the order first met, with their row width.
    std::map<std::string, uint32_t> gridIndex;
    std::vector<std::pair<const std::string*, size_t>> distinct;
    for (const std::vector<unsigned char>& layer : layers) {
        // A layer shorter than a header is still written without reading past its end, but Decode
        // refuses the result because the header size is not kHeaderSize.
        const size_t headerSize = std::min(layer.size(), kHeaderSize);
        std::string grid(layer.begin() + static_cast<std::ptrdiff_t>(headerSize), layer.end());
        // The index is the size of `distinct` before the push below, so it equals the grid's place
        // in that list. The pointers kept there aim at map keys, which stay put while the map
        // grows.
        const auto [at, added] = gridIndex.emplace(std::move(grid), static_cast<uint32_t>(distinct.size()));
        if (added) {
            distinct.emplace_back(&at->first, headerSize == kHeaderSize ? RowWidth(layer.data()) : 1);
        }
        PutU32(bytes, static_cast<uint32_t>(headerSize));
        bytes.append(reinterpret_cast<const char*>(layer.data()), headerSize);
        PutU32(bytes, at->second);
    }
    PutU32(bytes, static_cast<uint32_t>(distinct.size()));
    for (const auto& [grid, width] : distinct) {
        // Rows as differences from the row above: the layers of a course repeat row after row.
        std::vector<unsigned char> delta(grid->begin(), grid->end());
        // Reads the untouched grid, not `delta`, so each byte is XORed with the original above it.
        // With width 3, the rows 5 5 7 and 5 5 7 become 5 5 7 and 0 0 0, which pack well.
        for (size_t k = width; k < delta.size(); ++k) {
            delta[k] ^= static_cast<unsigned char>((*grid)[k - width]);
        }
        std::string packed;
        PackRuns(delta.data(), delta.size(), packed);
        PutU32(bytes, static_cast<uint32_t>(width));
        PutU32(bytes, static_cast<uint32_t>(grid->size()));
        PutU32(bytes, static_cast<uint32_t>(packed.size()));
        bytes += packed;
    }
    return ToBase64(bytes);
}

namespace {

// The layers of a bake, into `layers` when given (else only checked).
bool Decode(std::string_view text, RasterCache::Layers* layers, std::string& problem) {
    std::string bytes;
    if (!FromBase64(text, bytes)) {
        problem = "not base64 text";
        return false;
    }
    Reader reader(bytes);
    uint32_t format = 0;
    uint32_t count = 0;
    if (!reader.U32(format) || format != kFormat || !reader.U32(count)) {
        problem = "not a navigation bake of this version";
        return false;
    }
    // Each layer takes at least its header's size field, header and grid index.
    if (count > bytes.size() / 8) {
        problem = "more layers than the data holds";
        return false;
    }
    // The count was bounded by the data's size just before, so a damaged count cannot ask for a
    // huge allocation. The header views point into `bytes`, which lives until the layers are
    // built.
    std::vector<std::string_view> headers(count);
    std::vector<uint32_t> indices(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t headerSize = 0;
        if (!reader.U32(headerSize) || headerSize != kHeaderSize || !reader.Take(headerSize, headers[i]) ||
            !reader.U32(indices[i])) {
            problem = "layer " + std::to_string(i) + " is cut short or has a header of another size";
            return false;
        }
    }
    uint32_t gridCount = 0;
    // The same kind of bound for the grids, before two vectors are sized by the count.
    if (!reader.U32(gridCount) || gridCount > bytes.size()) {
        problem = "the layers' grids are missing";
        return false;
    }
    std::vector<std::vector<unsigned char>> grids(gridCount);
    std::vector<size_t> widths(gridCount);
    for (uint32_t g = 0; g < gridCount; ++g) {
        uint32_t width = 0;
        uint32_t size = 0;
        uint32_t packedSize = 0;
        std::string_view packed;
        // A layer's grids are three bytes per cell of at most 255 x 255 cells.
        constexpr uint32_t kMaxGrid = 3u * 255u * 255u;
        if (!reader.U32(width) || !reader.U32(size) || !reader.U32(packedSize) || width == 0 ||
            size > kMaxGrid || !reader.Take(packedSize, packed) || !UnpackRuns(packed, size, grids[g])) {
            problem = "grid " + std::to_string(g) + " does not unpack";
            return false;
        }
        std::vector<unsigned char>& grid = grids[g];
        // Has to run upwards: the byte one row above must already be restored when it is used.
        for (size_t k = width; k < grid.size(); ++k) {
            grid[k] ^= grid[k - width];
        }
        if (!ConnectionsStayInside(grid, width)) {
            problem = "grid " + std::to_string(g) + " has a cell connected past its edge";
            return false;
        }
        widths[g] = width;
    }
    if (!reader.AtEnd()) {
        problem = "data after the last grid";
        return false;
    }
    // Indices can be checked only now, because the number of grids is stored after the layers that
    // name them.
    for (uint32_t i = 0; i < count; ++i) {
        if (indices[i] >= gridCount) {
            problem = "layer " + std::to_string(i) + " names a grid that is not there";
            return false;
        }
        if (std::string why; !CheckHeader(headers[i], grids[indices[i]].size(), widths[indices[i]], why)) {
            problem = "layer " + std::to_string(i) + " is " + why;
            return false;
        }
    }
    // All checks lie above this point, so a failed decode never leaves a partly filled list.
    if (layers == nullptr) {
        return true;
    }
    layers->reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const std::vector<unsigned char>& grid = grids[indices[i]];
        // Header and grid are joined as EncodeLayers split them, padding included. Layers that
        // share a grid each get their own copy.
        std::vector<unsigned char> layer;
        layer.reserve(headers[i].size() + grid.size());
        layer.insert(layer.end(), headers[i].begin(), headers[i].end());
        layer.insert(layer.end(), grid.begin(), grid.end());
        layers->push_back(std::move(layer));
    }
    return true;
}

} // namespace

// Clears first, so after a failure the caller holds an empty list and not its previous layers.
bool DecodeLayers(std::string_view text, RasterCache::Layers& layers, std::string& problem) {
    layers.clear();
    return Decode(text, &layers, problem);
}

bool CheckLayers(std::string_view text, std::string& problem) {
    return Decode(text, nullptr, problem);
}

} // namespace Engine::NavigationDetail
