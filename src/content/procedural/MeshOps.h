#pragma once
#include <cstdint>

#include "common/Color.h"
#include "common/Mat4.h"
#include "common/Vec3.h"
#include "platform/render/MeshData.h"

// Small operations on CPU meshes that the generators and the model builders
// share. Every function keeps the mesh's attribute arrays the same length.
namespace MeshOps {

// Appends one vertex; uv and colour arrays are kept in step when used.
uint32_t AddVertex(MeshData& mesh, Vec3 position, Vec3 normal, Vec2 uv = {}, Color color = Color::White());

// Appends a triangle whose front face points along the vertices' normals.
// Front faces appear counter-clockwise on screen: with our left-handed axes
// that means (b - a) x (c - a) points into the mesh, so the order is swapped
// when the computed cross product agrees with the normals.
void AddTriangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c);

// Quad a-b-c-d around its edge, split along a-c.
void AddQuad(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d);

// Moves positions by the matrix and normals by its inverse transpose (so a
// non-uniform scale keeps normals perpendicular), renormalised. A matrix that
// mirrors (negative determinant) also reverses the winding.
void Transform(MeshData& mesh, const Mat4& m);
void Translate(MeshData& mesh, Vec3 offset);
void Scale(MeshData& mesh, Vec3 factors);

// Appends `src` to `dst`; fills missing uv or colour arrays of either side so
// the result stays consistent (zero uv, white colour).
void Append(MeshData& dst, const MeshData& src);

// Sets every vertex colour (vertex colours multiply the material colour).
void Paint(MeshData& mesh, Color color);
// Multiplies every vertex colour by `color`.
void Tint(MeshData& mesh, Color color);

// Unshares vertices so each triangle has its own flat normal: the faceted
// look of gems and the sharp cuts of stylised objects.
void Facet(MeshData& mesh);

// Smooth normals from the triangles, averaging across vertices that share a
// position (uv seams do not show up as shading seams).
void RecomputeNormals(MeshData& mesh);

struct Bounds {
    Vec3 min, max;
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
};
// Axis-aligned bounds of the positions; zero bounds for an empty mesh.
Bounds ComputeBounds(const MeshData& mesh);

}  // namespace MeshOps
