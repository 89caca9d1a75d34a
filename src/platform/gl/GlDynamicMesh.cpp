/*
 * Builds triangles in CPU arrays and streams them into one vertex and one index buffer. Init runs
 * once with a GL context; each rebuild is then Clear, the Add calls, Upload and finally Draw for
 * any index range. Indices refer to positions in the vertex array, so they are valid only until
 * the next Clear.
 */
#include "platform/gl/GlDynamicMesh.h"

#include <cstddef>

#include "platform/gl/GlBufferUpload.h"

namespace {
// Clamps, then rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t ToByte(float f) { return uint8_t(f <= 0 ? 0 : f >= 1 ? 255 : f * 255.0f + 0.5f); }
}  // namespace

void GlDynamicMesh::Init() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Bound while the vertex array is, which records it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    vertices_.reserve(4096);
    indices_.reserve(8192);
}

uint32_t GlDynamicMesh::AddVertex(Vec3 p, float u, float v, Color c) {
    vertices_.push_back({p.x, p.y, p.z, u, v, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
    return uint32_t(vertices_.size() - 1);
}

void GlDynamicMesh::AddQuad(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u0, float v0, float u1, float v1, Color c) {
    uint32_t a = AddVertex(p0, u0, v0, c);
    uint32_t b = AddVertex(p1, u1, v0, c);
    uint32_t d = AddVertex(p2, u1, v1, c);
    uint32_t e = AddVertex(p3, u0, v1, c);
    // Both triangles share the p0-p2 diagonal and keep the corners' winding.
    AddTriangle(a, b, d);
    AddTriangle(a, d, e);
}

void GlDynamicMesh::Upload() {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    GlUploadGrowing(GL_ARRAY_BUFFER, vboCapacity_, vertices_.data(), vertices_.size() * sizeof(Vertex));
    // The index buffer is the vertex array's, bound with it.
    GlUploadGrowing(GL_ELEMENT_ARRAY_BUFFER, iboCapacity_, indices_.data(), indices_.size() * sizeof(uint32_t));
}

void GlDynamicMesh::Draw(size_t first, size_t count) const {
    glBindVertexArray(vao_);
    // GL takes a byte offset here: first = 6 gives 24.
    glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT, reinterpret_cast<void*>(first * sizeof(uint32_t)));
}
