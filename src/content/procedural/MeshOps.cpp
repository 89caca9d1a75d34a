/*
 * Edits triangle meshes in place, treating positions, normals, uvs and colours as parallel arrays
 * and the indices as groups of three. Vertices go in first and triangles after them, since a
 * triangle's winding is decided from the normals already stored. Later passes rely on that
 * winding: flat and smooth normals both come from the negated cross product of a triangle's edges,
 * and a mirroring transform flips the index order to keep this true. An empty uv or colour array
 * means the attribute is unused.
 */
#include "content/procedural/MeshOps.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace MeshOps {
namespace {
// Pads short arrays so that Facet can index them by vertex; an empty array stays empty and is then
// skipped.
void FillAttributes(MeshData& mesh) {
    if (!mesh.uvs.empty() && mesh.uvs.size() < mesh.positions.size()) mesh.uvs.resize(mesh.positions.size());
    if (!mesh.colors.empty() && mesh.colors.size() < mesh.positions.size())
        mesh.colors.resize(mesh.positions.size(), Color::White());
}

// Key for welding positions that coincide up to float noise.
uint64_t PositionKey(Vec3 p) {
    // Snaps to a grid of 0.00001 and keeps the low 21 bits: 0.03 becomes 3000, -0.03 becomes
    // 2097152 - 3000 = 2094152. The count wraps after 2097152 steps, so keys tell points apart
    // within a span of about 20.97 units per axis.
    auto q = [](float v) { return static_cast<uint64_t>(static_cast<int64_t>(std::lround(v * 1e5f)) & 0x1FFFFF); };
    return (q(p.x) << 42) | (q(p.y) << 21) | q(p.z);
}

// Only the sign matters to Transform: negative means the matrix mirrors. Translation plays no
// part.
float Det3(const Mat4& m) {
    return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
           m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
           m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
}
}  // namespace

// Pushes to all four arrays, so they must already be equally long or the new uv and colour land at
// another vertex's index.
uint32_t AddVertex(MeshData& mesh, Vec3 position, Vec3 normal, Vec2 uv, Color color) {
    auto index = static_cast<uint32_t>(mesh.positions.size());
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal.Normalized());
    mesh.uvs.push_back(uv);
    mesh.colors.push_back(color);
    return index;
}

// The three vertices must already be in the mesh. With a (0,0,0), b (1,0,0), c (0,1,0) and normals
// along +z, the cross product is (0,0,1) and the dot product 3, so the triangle is stored as a, c,
// b. A dot product of zero keeps the given order.
void AddTriangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) {
    const auto& p = mesh.positions;
    const auto& n = mesh.normals;
    Vec3 cross = Vec3::Cross(p[b] - p[a], p[c] - p[a]);
    Vec3 normal = n[a] + n[b] + n[c];
    if (Vec3::Dot(cross, normal) > 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Each half picks its own winding, so the corners may run either way round, but they must follow
// the edge and not cross over.
void AddQuad(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

void Transform(MeshData& mesh, const Mat4& m) {
    Mat4 inv = m.Inverse();
    for (Vec3& p : mesh.positions) p = m.MultiplyPoint(p);
    for (Vec3& n : mesh.normals) {
        // Uses only the 3x3 part, as translation must not bend a direction. Scaling x by 2 turns
        // the normal (1,1,0) into (0.5,1,0) before normalising. The matrix has to be invertible.
        Vec3 t{inv.m[0][0] * n.x + inv.m[0][1] * n.y + inv.m[0][2] * n.z,
               inv.m[1][0] * n.x + inv.m[1][1] * n.y + inv.m[1][2] * n.z,
               inv.m[2][0] * n.x + inv.m[2][1] * n.y + inv.m[2][2] * n.z};
        n = t.Normalized();
    }
    if (Det3(m) < 0)
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
}

void Translate(MeshData& mesh, Vec3 offset) {
    for (Vec3& p : mesh.positions) p += offset;
}

// Going through Transform lets uneven factors correct the normals and a negative one reverse the
// winding.
void Scale(MeshData& mesh, Vec3 factors) {
    Transform(mesh, Mat4::TRS({}, Quat::Identity(), factors));
}

// The two meshes must be different objects, because dst grows while src is being read.
void Append(MeshData& dst, const MeshData& src) {
    auto base = static_cast<uint32_t>(dst.positions.size());
    bool wantUv = !dst.uvs.empty() || !src.uvs.empty();
    bool wantColor = !dst.colors.empty() || !src.colors.empty();
    // Padding up to the old vertex count comes first, so that src's entries start at `base`. With
    // 4 vertices lacking uvs in dst, 4 zero uvs are added before src's own, and src's index 0
    // becomes 4.
    if (wantUv) dst.uvs.resize(base);
    if (wantColor) dst.colors.resize(base, Color::White());
    dst.positions.insert(dst.positions.end(), src.positions.begin(), src.positions.end());
    dst.normals.insert(dst.normals.end(), src.normals.begin(), src.normals.end());
    if (wantUv) {
        if (src.uvs.empty()) dst.uvs.resize(dst.positions.size());
        else dst.uvs.insert(dst.uvs.end(), src.uvs.begin(), src.uvs.end());
    }
    if (wantColor) {
        if (src.colors.empty()) dst.colors.resize(dst.positions.size(), Color::White());
        else dst.colors.insert(dst.colors.end(), src.colors.begin(), src.colors.end());
    }
    dst.indices.reserve(dst.indices.size() + src.indices.size());
    for (uint32_t i : src.indices) dst.indices.push_back(i + base);
}

void Paint(MeshData& mesh, Color color) { mesh.colors.assign(mesh.positions.size(), color); }

void Tint(MeshData& mesh, Color color) {
    // An absent colour array becomes white first, so tinting it gives exactly `color`.
    mesh.colors.resize(mesh.positions.size(), Color::White());
    for (Color& c : mesh.colors) c = {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a};
}

// Emits one vertex per index, so a cube of 8 shared corners and 12 triangles ends with 36
// vertices. Vertices that no triangle uses are dropped.
void Facet(MeshData& mesh) {
    FillAttributes(mesh);
    MeshData out;
    bool hasUv = !mesh.uvs.empty(), hasColor = !mesh.colors.empty();
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        uint32_t ia = mesh.indices[t], ib = mesh.indices[t + 1], ic = mesh.indices[t + 2];
        Vec3 a = mesh.positions[ia], b = mesh.positions[ib], c = mesh.positions[ic];
        // Front faces have their cross product pointing inwards (see AddTriangle).
        Vec3 n = -Vec3::Cross(b - a, c - a).Normalized();
        for (uint32_t i : {ia, ib, ic}) {
            out.positions.push_back(mesh.positions[i]);
            out.normals.push_back(n);
            if (hasUv) out.uvs.push_back(mesh.uvs[i]);
            if (hasColor) out.colors.push_back(mesh.colors[i]);
            out.indices.push_back(static_cast<uint32_t>(out.indices.size()));
        }
    }
    mesh = std::move(out);
}

// Sums face normals per welded position, then gives each vertex its position's total. Hard edges
// are smoothed too wherever their vertices coincide.
void RecomputeNormals(MeshData& mesh) {
    std::unordered_map<uint64_t, Vec3> sums;
    sums.reserve(mesh.positions.size());
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        Vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
             c = mesh.positions[mesh.indices[t + 2]];
        Vec3 n = -Vec3::Cross(b - a, c - a);  // area-weighted, outwards
        for (int k = 0; k < 3; ++k) sums[PositionKey(mesh.positions[mesh.indices[t + k]])] += n;
    }
    mesh.normals.resize(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        auto it = sums.find(PositionKey(mesh.positions[i]));
        // Vertices outside any triangle, or whose face normals cancel out, have no direction to
        // normalise and get the up vector.
        if (it != sums.end() && it->second.SqrLength() > 0) mesh.normals[i] = it->second.Normalized();
        else mesh.normals[i] = Vec3::Up();
    }
}

Bounds ComputeBounds(const MeshData& mesh) {
    if (mesh.positions.empty()) return {};
    // Starts from a real vertex, since starting from zero would pull the origin into the box: x
    // values 2 and 3 must give a minimum of 2.
    Bounds b{mesh.positions[0], mesh.positions[0]};
    for (Vec3 p : mesh.positions) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
    }
    return b;
}

}  // namespace MeshOps
