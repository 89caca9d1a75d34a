/*
 * Tests a mesh for matching arrays, valid indices, outward faces and a closed surface, and
 * measures the volume it encloses. Run MeshIsConsistent first: the other two index positions
 * without a range check, and MeshIsClosed accepts a mesh with no triangles. All three rely on the
 * same winding, in which the cross product of a front face points inwards.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "platform/render/MeshData.h"

// Structural checks every generated mesh must pass.
inline ::testing::AssertionResult MeshIsConsistent(const MeshData& m) {
    size_t n = m.positions.size();
    if (m.normals.size() != n) return ::testing::AssertionFailure() << "normals " << m.normals.size() << " != " << n;
    // Texture coordinates and colours may be absent, but if present there must be one per vertex.
    if (!m.uvs.empty() && m.uvs.size() != n) return ::testing::AssertionFailure() << "uvs " << m.uvs.size();
    if (!m.colors.empty() && m.colors.size() != n) return ::testing::AssertionFailure() << "colors " << m.colors.size();
    if (m.indices.empty() || m.indices.size() % 3 != 0)
        return ::testing::AssertionFailure() << "index count " << m.indices.size();
    for (uint32_t i : m.indices)
        if (i >= n) return ::testing::AssertionFailure() << "index " << i << " out of " << n;
    for (size_t i = 0; i < n; ++i) {
        float len = m.normals[i].Length();
        if (std::fabs(len - 1) > 1e-3f) return ::testing::AssertionFailure() << "normal " << i << " has length " << len;
        // One infinite or NaN coordinate makes the sum non-finite, so a single test covers all
        // three.
        if (!std::isfinite(m.positions[i].x + m.positions[i].y + m.positions[i].z))
            return ::testing::AssertionFailure() << "position " << i << " not finite";
    }
    // Front faces: (b - a) x (c - a) points against the surface normal.
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        Vec3 cross = Vec3::Cross(b - a, c - a);
        Vec3 normal = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
        // Triangles with almost no area have no dependable direction and are skipped.
        if (cross.Length() > 1e-9f && Vec3::Dot(cross, normal) > 0)
            return ::testing::AssertionFailure() << "triangle " << t / 3 << " faces away from its normals";
    }
    return ::testing::AssertionSuccess();
}

// Closed and consistently wound: after welding equal positions every edge
// is used once in each direction.
inline ::testing::AssertionResult MeshIsClosed(const MeshData& m) {
    // Rounds to a grid of 0.0001, so 0.50001 and 0.5 both become 5000 and count as one point.
    // Details finer than that merge.
    auto key = [](Vec3 p) {
        return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    };
    std::map<std::tuple<long, long, long>, uint32_t> weld;
    std::vector<uint32_t> id(m.positions.size());
    // emplace keeps the first id stored for a position, so copies split for normals or texture
    // seams get the same id.
    for (size_t i = 0; i < m.positions.size(); ++i)
        id[i] = weld.emplace(key(m.positions[i]), static_cast<uint32_t>(weld.size())).first->second;
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        uint32_t v[3] = {id[m.indices[t]], id[m.indices[t + 1]], id[m.indices[t + 2]]};
        // A triangle with two corners welded together, as at a pole, covers no area and would add
        // an edge from a point to itself.
        if (v[0] == v[1] || v[1] == v[2] || v[2] == v[0]) continue;
        for (int k = 0; k < 3; ++k) ++edges[{v[k], v[(k + 1) % 3]}];
    }
    for (auto& [e, count] : edges) {
        if (count != 1) return ::testing::AssertionFailure() << "edge used " << count << " times in one direction";
        auto back = edges.find({e.second, e.first});
        if (back == edges.end() || back->second != 1) return ::testing::AssertionFailure() << "open edge";
    }
    return ::testing::AssertionSuccess();
}

// Enclosed volume, positive for an outward-facing closed mesh.
inline float EnclosedVolume(const MeshData& m) {
    double v = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        // Sums signed tetrahedra from the origin to each triangle. The minus makes up for the
        // inward cross product, so a unit box gives +1 and an inside-out one -1.
        v -= Vec3::Dot(a, Vec3::Cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}
