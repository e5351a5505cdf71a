#pragma once

#include "engine/content/asset.h"

#include <string>

namespace Engine {

class NavMeshSurface;

// A navigation mesh's voxel layers made ahead of time (content/navigation/<level>.json, written by the
// level authoring tool), so that a level's first load carves and builds its polygons without rasterising:
//   {"type": "NavMeshBake", "fields": {"key": "<32 hex digits>", "layers": "<base64>"}}
// A surface naming a bake uses it only when `key` is the key of what it would rasterise (its settings
// and geometry, bit for bit, and the rasteriser's version); otherwise it rasterises as if it had none, so
// a bake left behind by an edit costs time, never a different mesh. The layers fail the load when they
// do not decode.
class NavMeshBake final : public Asset {
public:
    std::string key;
    std::string layers;

    void Reflect(FieldVisitor& visitor) override;
    std::string Validate() const override;
};

// Rasterises the surface's mesh from nothing, as its first build would, into a bake's fields. False with
// `error` set when the surface builds no mesh (its settings or geometry).
bool BakeNavMesh(const NavMeshSurface& surface, NavMeshBake& out, std::string& error);

} // namespace Engine
