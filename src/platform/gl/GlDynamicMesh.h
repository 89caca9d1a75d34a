#pragma once
#include <cstdint>
#include <vector>

#include "common/Color.h"
#include "common/Vec3.h"
#include "platform/gl/GlApi.h"

// Geometry rebuilt every frame (lines, trails, 3D text, UI quads): vertices
// with position, uv and an 8-bit colour, indexed triangles, streamed into
// one buffer pair. The CPU arrays keep their capacity between frames.
class GlDynamicMesh {
public:
    struct Vertex {
        float x, y, z;
        float u, v;
        uint8_t r, g, b, a;
    };

    void Init();
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    bool empty() const { return indices_.empty(); }
    size_t indexCount() const { return indices_.size(); }
    uint32_t vertexCount() const { return uint32_t(vertices_.size()); }

    uint32_t AddVertex(Vec3 p, float u, float v, Color c);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }
    // A quad from four corners (counter-clockwise) and its uv rectangle.
    void AddQuad(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u0, float v0, float u1, float v1, Color c);

    // Uploads everything and binds the vertex array for drawing.
    void Upload();
    // Draws indices [first, first + count) of the uploaded data.
    void Draw(size_t first, size_t count) const;

private:
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t vboCapacity_ = 0, iboCapacity_ = 0;
};
