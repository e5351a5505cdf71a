#pragma once

#include "engine/navigation/internal/nav_geometry.h"
#include "engine/navigation/internal/raster_cache.h"
#include "engine/navigation/nav_mesh_build_settings.h"

#include <string>

namespace Engine::NavigationDetail {

// What a rasterisation reads, as 32 hex digits: the build settings and the geometry bit for bit (vertices,
// triangles, where the blocking ones start, the blocking solids, the bounds), with the version of the
// rasterisation below. Equal keys mean the same layers.
std::string RasterKey(const NavGeometry& geometry, const NavMeshBuildSettings& settings);

// Bump when the rasterisation or the layer format changes, so bakes made before stop matching.
constexpr int kRasterVersion = 1;

// Tile layers as a bake stores them, in text: each layer's header kept as it is, the grids after it
// stored once per distinct content, each row as its difference from the row above, run-length coded,
// the whole in base64. A course of identical tiles comes to a few kilobytes.
std::string EncodeLayers(const RasterCache::Layers& layers);
// The layers again; false with `problem` set when the text is not what EncodeLayers writes.
bool DecodeLayers(std::string_view text, RasterCache::Layers& layers, std::string& problem);
// The same checks without making the layers (what loading a bake asks).
bool CheckLayers(std::string_view text, std::string& problem);

} // namespace Engine::NavigationDetail
