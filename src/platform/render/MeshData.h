#pragma once
#include <cstdint>
#include <vector>

#include "common/Color.h"
#include "common/Vec2.h"
#include "common/Vec3.h"

// Triangle mesh on the CPU: the form procedural generators produce and the
// renderer uploads. Indices are counter-clockwise seen from outside (front
// faces) in the left-handed, y-up world.
struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;   // one per position
    std::vector<Vec2> uvs;       // one per position, or empty
    std::vector<Color> colors;   // one per position, or empty (white)
    std::vector<uint32_t> indices;

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
};

// RGBA8 image, rows from the top.
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4
};
