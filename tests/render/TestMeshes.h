#pragma once
#include <cmath>

#include "platform/render/MeshData.h"

// A UV sphere made here, so the pixel tests do not depend on the content
// generators. Triangles are counter-clockwise seen from outside.
inline MeshData TestSphere(float radius, int segments = 32, int rings = 16) {
    MeshData m;
    for (int r = 0; r <= rings; ++r) {
        float v = float(r) / float(rings);
        float theta = v * 3.14159265f;
        for (int s = 0; s <= segments; ++s) {
            float u = float(s) / float(segments);
            float phi = u * 6.2831853f;
            Vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            m.positions.push_back(n * radius);
            m.normals.push_back(n);
            m.uvs.push_back({u, 1 - v});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = uint32_t(r * (segments + 1) + s), b = a + uint32_t(segments + 1);
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    return m;
}
