/*
 * Builds the placeholder meshes from a few solid shapes. Box, Cylinder, LogAlongX and Shard work
 * out corners and hand them to Quad or Triangle, and Triangle alone appends to a part's positions,
 * normals and indices. Corner order therefore decides which way a face looks, and each shape must
 * list its corners so that the normal points outwards. ShippedMeshes fills coloured parts with
 * these shapes and lists them per mesh in material slot order.
 */
#include "tools/mesh_writer/mesh_recipe.h"

#include <cmath>

namespace MeshWriter {

namespace {

constexpr float kPi = 3.14159265358979f;

Vec3f Sub(Vec3f a, Vec3f b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Vec3f Cross(Vec3f a, Vec3f b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// A zero-length vector, as from a triangle whose corners lie on one line, gives straight up
// instead of a division by zero.
Vec3f Normalised(Vec3f v) {
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return length > 0 ? Vec3f{v[0] / length, v[1] / length, v[2] / length} : Vec3f{0, 1, 0};
}

// Rounds away the last bits, so the files do not depend on how the compiler orders a sum.
float Tidy(float value) {
    // Keeps five decimals: 0.1234567 becomes 12345.67, rounds to 12346 and ends as 0.12346.
    return std::round(value * 1e5f) / 1e5f;
}

Vec3f Tidy(Vec3f v) {
    return {Tidy(v[0]), Tidy(v[1]), Tidy(v[2])};
}

Part Colored(std::string name, float r, float g, float b) {
    Part part;
    part.name = std::move(name);
    part.color = {r, g, b, 1.0f};
    return part;
}

} // namespace

// The normal is the right-handed cross product of the edges (b - a) x (c - a), pointing out of the
// shape; the window culls with that winding.
void Part::Triangle(Vec3f a, Vec3f b, Vec3f c) {
    // The normal comes from the unrounded corners and is rounded once itself, so rounding of the
    // positions does not tilt it.
    const Vec3f normal = Tidy(Normalised(Cross(Sub(b, a), Sub(c, a))));
    // Taken before the corners are added, so it is the index of a. In a part that already has two
    // triangles, the new indices are 6, 7 and 8.
    const auto first = static_cast<uint32_t>(positions.size());
    for (const Vec3f& p : {a, b, c}) {
        positions.push_back(Tidy(p));
        normals.push_back(normal);
    }
    indices.insert(indices.end(), {first, first + 1, first + 2});
}

// Corners go around the edge in order. The split along a to c keeps the winding of both halves, so
// they face the same way; the quad takes six vertices, not four.
void Part::Quad(Vec3f a, Vec3f b, Vec3f c, Vec3f d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

// size is the full extent, so half of it lies on either side of center. A box adds 12 triangles
// and 36 vertices.
void Part::Box(Vec3f center, Vec3f size) {
    const float x0 = center[0] - size[0] / 2, x1 = center[0] + size[0] / 2;
    const float y0 = center[1] - size[1] / 2, y1 = center[1] + size[1] / 2;
    const float z0 = center[2] - size[2] / 2, z1 = center[2] + size[2] / 2;
    // Seen from outside, each face runs in the same turning direction. Here the first edge goes up
    // and the diagonal goes up and right, so their cross product points to -z. Swapping two
    // corners would turn the face inwards and have it culled.
    Quad({x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}); // -z
    Quad({x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}); // +z
    Quad({x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}); // -x
    Quad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}); // +x
    Quad({x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}); // +y
    Quad({x0, y0, z1}, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}); // -y
}

// Goes round in steps of one side, adding a wall piece and its slices of the caps. With 8 sides a
// cone takes 16 triangles and a shape with a flat top 32.
void Part::Cylinder(Vec3f base, float radius, float topRadius, float height, int sides) {
    const float top = base[1] + height;
    auto at = [&](int i, float r, float y) {
        // At i == sides the angle is a full turn, whose sine is not quite zero in floats. The
        // rounding in Triangle brings that corner back onto the first, so the ring closes without
        // a gap.
        const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        return Vec3f{base[0] + r * std::cos(angle), y, base[2] + r * std::sin(angle)};
    };
    const Vec3f bottomCentre{base[0], base[1], base[2]};
    const Vec3f topCentre{base[0], top, base[2]};
    for (int i = 0; i < sides; ++i) {
        const Vec3f b0 = at(i, radius, base[1]), b1 = at(i + 1, radius, base[1]);
        if (topRadius > 0) {
            const Vec3f t0 = at(i, topRadius, top), t1 = at(i + 1, topRadius, top);
            Quad(b0, t0, t1, b1);
            Triangle(topCentre, t1, t0);
        } else {
            // With no top ring the wall piece shrinks to one triangle ending at the apex, and
            // there is no top cap to draw.
            Triangle(b0, topCentre, b1);
        }
        Triangle(bottomCentre, b0, b1);
    }
}

void Part::LogAlongX(Vec3f center, float radius, float length, int sides) {
    const float x0 = center[0] - length / 2, x1 = center[0] + length / 2;
    auto at = [&](int i, float x) {
        const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        // The angle starts at +y and turns towards +z. That is the opposite sense to Cylinder's
        // ring as seen along the axis, which is why the wall quad below lists its corners in
        // another order.
        return Vec3f{x, center[1] + radius * std::cos(angle), center[2] + radius * std::sin(angle)};
    };
    for (int i = 0; i < sides; ++i) {
        const Vec3f a0 = at(i, x0), a1 = at(i + 1, x0), b0 = at(i, x1), b1 = at(i + 1, x1);
        Quad(a0, a1, b1, b0);
        Triangle({x0, center[1], center[2]}, a1, a0);
        Triangle({x1, center[1], center[2]}, b0, b1);
    }
}

// The base corners lie 0.3 s below the centre and the tip 0.6 s above it. With s = 0.3 the shard
// reaches from y -0.09 to 0.18 and is 0.3 wide.
void Part::Shard(Vec3f c, float s) {
    const Vec3f top{c[0], c[1] + s * 0.6f, c[2]};
    const Vec3f a{c[0] - s * 0.5f, c[1] - s * 0.3f, c[2] - s * 0.3f};
    const Vec3f b{c[0] + s * 0.5f, c[1] - s * 0.3f, c[2] - s * 0.2f};
    const Vec3f d{c[0], c[1] - s * 0.3f, c[2] + s * 0.5f};
    Triangle(a, top, b);
    Triangle(b, top, d);
    Triangle(d, top, a);
    Triangle(a, b, d);
}

// Each mesh name becomes a file name, and the order of parts in its list becomes the order of
// material slots in the file. Reordering parts therefore changes which slot a material lands on,
// even though the shape stays the same.
std::vector<Mesh> ShippedMeshes() {
    std::vector<Mesh> meshes;

    // A racer about 1.8 tall facing +z: slot 0 is the painted clothes, then skin and the axe.
    {
        Part clothes = Colored("Clothes", 1, 1, 1);
        // The boxes stack up from y = 0: legs to 0.8, body from there to 1.5, head from 1.48 to
        // 1.82 and the top piece to 1.92. The small overlaps keep gaps from showing between them.
        clothes.Box({-0.16f, 0.4f, 0}, {0.22f, 0.8f, 0.26f});
        clothes.Box({0.16f, 0.4f, 0}, {0.22f, 0.8f, 0.26f});
        clothes.Box({0, 1.15f, 0}, {0.6f, 0.7f, 0.36f});
        clothes.Box({-0.38f, 1.15f, 0.05f}, {0.16f, 0.6f, 0.18f});
        clothes.Box({0.38f, 1.15f, 0.05f}, {0.16f, 0.6f, 0.18f});
        clothes.Box({0, 1.86f, 0}, {0.42f, 0.12f, 0.42f});
        Part skin = Colored("Skin", 0.93f, 0.74f, 0.6f);
        skin.Box({0, 1.65f, 0}, {0.36f, 0.34f, 0.34f});
        skin.Box({0.38f, 0.78f, 0.1f}, {0.14f, 0.14f, 0.14f});
        Part axe = Colored("Axe", 0.45f, 0.3f, 0.18f);
        axe.Box({0.38f, 0.8f, 0.35f}, {0.06f, 0.06f, 0.7f});
        axe.Box({0.38f, 0.86f, 0.68f}, {0.04f, 0.26f, 0.16f});
        meshes.push_back({"lumberjack", {clothes, skin, axe}});
    }
    // Trees stand on their node, the trunk about 3.2 high: slot 0 is what the tree's material colours.
    {
        Part needles = Colored("Needles", 0.37f, 0.55f, 0.23f);
        // The cones overlap, covering heights 0.9 to 2.5, 1.8 to 3.2 and 2.6 to 3.9. The trunk
        // ends at 1.2, inside the lowest cone, so its top cap is hidden.
        needles.Cylinder({0, 0.9f, 0}, 1.1f, 0, 1.6f, 8);
        needles.Cylinder({0, 1.8f, 0}, 0.9f, 0, 1.4f, 8);
        needles.Cylinder({0, 2.6f, 0}, 0.65f, 0, 1.3f, 8);
        Part trunk = Colored("Trunk", 0.42f, 0.28f, 0.16f);
        trunk.Cylinder({0, 0, 0}, 0.3f, 0.22f, 1.2f, 8);
        meshes.push_back({"pine_tree", {needles, trunk}});
    }
    {
        Part bark = Colored("Bark", 0.85f, 0.82f, 0.72f);
        bark.Cylinder({0, 0, 0}, 0.26f, 0.2f, 2.4f, 8);
        Part leaves = Colored("Leaves", 0.6f, 0.74f, 0.3f);
        leaves.Box({0, 2.7f, 0}, {1.5f, 1.3f, 1.5f});
        leaves.Box({0, 3.5f, 0}, {1.0f, 0.8f, 1.0f});
        Part marks = Colored("Marks", 0.15f, 0.14f, 0.12f);
        // The trunk narrows upwards, so each mark has its own depth. At height 0.7 the radius is
        // about 0.243 and the mark reaches from 0.235 to 0.265, just breaking the surface.
        marks.Box({0, 0.7f, -0.25f}, {0.2f, 0.05f, 0.03f});
        marks.Box({0, 1.5f, -0.22f}, {0.16f, 0.05f, 0.03f});
        meshes.push_back({"birch_tree", {bark, leaves, marks}});
    }
    {
        Part leaves = Colored("Leaves", 0.3f, 0.52f, 0.22f);
        leaves.Box({0, 2.6f, 0}, {1.9f, 1.5f, 1.9f});
        leaves.Box({0, 3.5f, 0}, {1.3f, 0.8f, 1.3f});
        Part trunk = Colored("Trunk", 0.4f, 0.27f, 0.15f);
        trunk.Cylinder({0, 0, 0}, 0.36f, 0.3f, 2.0f, 8);
        meshes.push_back({"oak_tree", {leaves, trunk}});
    }
    {
        Part leaves = Colored("Leaves", 0.5f, 0.72f, 0.3f);
        leaves.Cylinder({0, 0.8f, 0}, 0.6f, 0, 1.2f, 6);
        Part trunk = Colored("Trunk", 0.45f, 0.3f, 0.18f);
        trunk.Cylinder({0, 0, 0}, 0.12f, 0.1f, 0.9f, 6);
        meshes.push_back({"sapling_tree", {leaves, trunk}});
    }
    {
        Part wood = Colored("Wood", 0.42f, 0.28f, 0.16f);
        wood.Cylinder({0, 0, 0}, 0.34f, 0.3f, 0.35f, 8);
        Part rings = Colored("Rings", 0.86f, 0.7f, 0.46f);
        // A thin disc on the wood's top at 0.35. Its radius of 0.26 against the wood's 0.3 leaves
        // a rim of the darker colour.
        rings.Cylinder({0, 0.35f, 0}, 0.26f, 0.26f, 0.01f, 8);
        meshes.push_back({"stump", {wood, rings}});
    }
    // The raft: a 3 x 4 deck 0.4 thick, logs lying along their x, a mast with its sail.
    {
        Part deck = Colored("Deck", 0.55f, 0.38f, 0.2f);
        for (int i = 0; i < 5; ++i) {
            // Log centres fall at z -1.6, -0.8, 0, 0.8 and 1.6. A centre height equal to the
            // radius puts the underside at y = 0 and the top at 0.4.
            deck.LogAlongX({0, 0.2f, -1.6f + 0.8f * static_cast<float>(i)}, 0.2f, 3.0f, 8);
        }
        meshes.push_back({"raft_deck", {deck}});
    }
    {
        Part log = Colored("Log", 0.55f, 0.38f, 0.2f);
        // Centred on the origin, unlike the deck's logs, so it reaches below y = 0 by its radius.
        log.LogAlongX({0, 0, 0}, 0.15f, 1.6f, 8);
        meshes.push_back({"raft_log", {log}});
    }
    {
        Part sail = Colored("Sail", 0.95f, 0.92f, 0.85f);
        // The sail's back face is at z 0.06, so it hangs just in front of the mast instead of
        // cutting through it.
        sail.Box({0, 1.5f, 0.08f}, {1.8f, 1.6f, 0.04f});
        Part mast = Colored("Mast", 0.42f, 0.28f, 0.16f);
        mast.Cylinder({0, 0, 0}, 0.06f, 0.05f, 2.6f, 6);
        meshes.push_back({"raft_sail", {sail, mast}});
    }
    // Pieces flying off a chopped tree: the size of their colliders.
    {
        Part chip = Colored("Chip", 0.63f, 0.44f, 0.24f);
        chip.Box({0, 0, 0}, {0.32f, 0.28f, 0.3f});
        meshes.push_back({"wood_chip", {chip}});
    }
    {
        Part shard = Colored("Shard", 0.63f, 0.44f, 0.24f);
        shard.Shard({0, 0, 0}, 0.3f);
        meshes.push_back({"shard", {shard}});
    }
    // Level pieces are one unit wide, high and deep: the level's node scales them to its colliders.
    {
        Part ground = Colored("Ground", 0.45f, 0.6f, 0.3f);
        // Centred on the origin, the cube runs from -0.5 to 0.5 on each axis, so a node's scale is
        // directly the size in the level.
        ground.Box({0, 0, 0}, {1, 1, 1});
        meshes.push_back({"ground", {ground}});
    }
    {
        Part wall = Colored("Wall", 0.5f, 0.4f, 0.3f);
        wall.Box({0, 0, 0}, {1, 1, 1});
        meshes.push_back({"lane_wall", {wall}});
    }
    // A finish gate one unit wide and high on the ground, with a chequered line at its foot.
    {
        Part gate = Colored("Gate", 0.85f, 0.2f, 0.2f);
        // The posts' outer faces are at x -0.5 and 0.5, so the gate is exactly one unit wide and
        // scales like the level pieces.
        gate.Box({-0.48f, 0.5f, 0}, {0.04f, 1.0f, 0.06f});
        gate.Box({0.48f, 0.5f, 0}, {0.04f, 1.0f, 0.06f});
        gate.Box({0, 0.9f, 0}, {1.0f, 0.16f, 0.04f});
        Part light = Colored("White", 0.95f, 0.95f, 0.95f);
        Part dark = Colored("Black", 0.08f, 0.08f, 0.08f);
        constexpr int kSquares = 12;
        for (int i = 0; i < kSquares; ++i) {
            for (int row = 0; row < 2; ++row) {
                // Centres of twelve equal strips: i = 0 gives about -0.458 and i = 11 about 0.458.
                // Each box is 1/12 wide, so neighbours meet and the line fills -0.5 to 0.5.
                const float x = -0.5f + (static_cast<float>(i) + 0.5f) / kSquares;
                const float z = row == 0 ? -0.25f : 0.25f;
                // Odd and even sums alternate along a row, and the second row starts on the other
                // colour. square refers to the named part, so both parts must be complete before
                // they are copied into the mesh below.
                Part& square = (i + row) % 2 == 0 ? light : dark;
                square.Box({x, 0.005f, z}, {1.0f / kSquares, 0.01f, 0.5f});
            }
        }
        meshes.push_back({"finish", {gate, light, dark}});
    }
    return meshes;
}

} // namespace MeshWriter
