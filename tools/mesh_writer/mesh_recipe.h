#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace MeshWriter {

using Vec3f = std::array<float, 3>;

// One material slot of a mesh: flat-shaded triangles and the colour the part shows when the renderer has
// no material for its slot.
struct Part {
    std::string name;
    std::array<float, 4> color{1, 1, 1, 1};
    std::vector<Vec3f> positions;
    std::vector<Vec3f> normals;
    std::vector<uint32_t> indices;

    // Shapes in the game's axes (+x right, +y up, +z forward). Each face gets its own vertices, so the
    // shading stays faceted.
    void Box(Vec3f center, Vec3f size);
    // Around the y axis from base.y to base.y + height; topRadius 0 makes a cone.
    void Cylinder(Vec3f base, float radius, float topRadius, float height, int sides);
    // A cylinder lying along the x axis, centred on center.
    void LogAlongX(Vec3f center, float radius, float length, int sides);
    // A tetrahedron-like chip: four corners around center.
    void Shard(Vec3f center, float size);
    void Triangle(Vec3f a, Vec3f b, Vec3f c);
    void Quad(Vec3f a, Vec3f b, Vec3f c, Vec3f d);
};

struct Mesh {
    std::string name;
    std::vector<Part> parts;
};

// Every shipped placeholder mesh, in a fixed order.
std::vector<Mesh> ShippedMeshes();

} // namespace MeshWriter
