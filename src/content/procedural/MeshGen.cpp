/*
 * Generates indexed meshes for basic shapes. Sphere, Capsule, Cylinder and Cone just describe a
 * profile and leave the surface to Lathe, while the other shapes add vertices and faces through
 * MeshOps themselves. Round shapes repeat their first column of vertices at the end, so that
 * texture coordinates can run from 0 to 1 without jumping back. Lathe, Extrude and Tube return an
 * empty mesh when given too few points.
 */
#include "content/procedural/MeshGen.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "common/Mathf.h"
#include "content/procedural/MeshOps.h"

namespace MeshGen {
namespace {
constexpr float kTau = 2.0f * Mathf::PI;
// Radii up to this count as lying on the axis, where a ring shrinks to a pole.
constexpr float kAxisEps = 1e-6f;

// Angle 0 points along +z and a quarter turn along +x; Lathe and Torus both start there.
Vec3 AroundY(float angle) { return {std::sin(angle), 0, std::cos(angle)}; }

// Normal of a profile segment in the (radius, y) plane, pointing to the
// right of the direction of travel.
Vec2 SegmentNormal(Vec2 from, Vec2 to) {
    // Going straight up, (0, 1) gives (1, 0), away from the axis. A profile therefore has to run
    // upwards along its outer side for normals to face out.
    Vec2 d = to - from;
    Vec2 n{d.y, -d.x};
    float len = n.Length();
    // Two equal points have no direction, so an outward normal stands in for them.
    return len > 0 ? n / len : Vec2{1, 0};
}

// The sum of two opposite normals has no length; the fallback avoids dividing by zero.
Vec2 Normalized2(Vec2 v) {
    float len = v.Length();
    return len > 0 ? v / len : Vec2{1, 0};
}
}  // namespace

// Turns a (radius, y) profile around the y axis. It first counts the rings, then builds one or two
// per profile point, and last joins neighbouring rings with faces.
MeshData Lathe(const std::vector<Vec2>& profile, int segments, float creaseDegrees) {
    MeshData mesh;
    size_t n = profile.size();
    if (n < 2 || segments < 3) return mesh;
    float yMin = profile[0].y, yMax = profile[0].y;
    for (Vec2 p : profile) {
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    // A flat profile has no height, so 1 is used to keep the v coordinate finite.
    float ySpan = yMax > yMin ? yMax - yMin : 1.0f;
    // A fold is sharper than the limit when the dot product of its normals drops below this
    // cosine.
    float creaseCos = std::cos(creaseDegrees * Mathf::Deg2Rad);

    // Adds segments + 1 vertices and returns the index of the first; the last one repeats the
    // first position with u = 1. Negative radii are clamped to the axis.
    auto makeRing = [&](Vec2 p, Vec2 normal) {
        auto first = static_cast<uint32_t>(mesh.positions.size());
        for (int j = 0; j <= segments; ++j) {
            float angle = kTau * static_cast<float>(j) / static_cast<float>(segments);
            Vec3 dir = AroundY(angle);
            MeshOps::AddVertex(mesh, dir * std::max(p.x, 0.0f) + Vec3{0, p.y, 0}, dir * normal.x + Vec3{0, normal.y, 0},
                               {static_cast<float>(j) / static_cast<float>(segments), (p.y - yMin) / ySpan});
        }
        return first;
    };

    // A crease splits its ring in two, with its own normals on each side.
    auto creased = [&](size_t k, Vec2& nIn, Vec2& nOut) {
        // The end points have one neighbour, so both normals come from the same segment there and
        // an end never counts as a crease.
        nIn = SegmentNormal(profile[k > 0 ? k - 1 : 0], profile[k > 0 ? k : 1]);
        nOut = SegmentNormal(profile[k + 1 < n ? k : n - 2], profile[k + 1 < n ? k + 1 : n - 1]);
        return k > 0 && k + 1 < n && Vec2::Dot(nIn, nOut) < creaseCos;
    };
    // Sized up front: a level start builds many of these.
    size_t rings = n;
    // Uses the same test as the build loop below, so the reserved size is exact. A six-point
    // profile with 45 degree folds and a 50 degree limit needs 6 rings, or 198 vertices at 32
    // segments.
    for (size_t k = 0; k < n; ++k) {
        Vec2 nIn, nOut;
        if (creased(k, nIn, nOut)) ++rings;
    }
    const size_t vertices = rings * size_t(segments + 1);
    mesh.positions.reserve(vertices);
    mesh.normals.reserve(vertices);
    mesh.uvs.reserve(vertices);
    mesh.colors.reserve(vertices);
    // Six indices per quad is an upper bound, as segments that touch a pole need three.
    mesh.indices.reserve((n - 1) * size_t(segments) * 6);

    std::vector<uint32_t> ringIn(n), ringOut(n);
    for (size_t k = 0; k < n; ++k) {
        Vec2 nIn, nOut;
        if (creased(k, nIn, nOut)) {
            // The face arriving at this point uses ringIn and the face leaving it ringOut. Without
            // a crease both name the same ring and share its averaged normal.
            ringIn[k] = makeRing(profile[k], nIn);
            ringOut[k] = makeRing(profile[k], nOut);
        } else {
            ringIn[k] = ringOut[k] = makeRing(profile[k], Normalized2(nIn + nOut));
        }
    }

    for (size_t k = 0; k + 1 < n; ++k) {
        bool poleA = profile[k].x <= kAxisEps, poleB = profile[k + 1].x <= kAxisEps;
        // A piece running along the axis has no surface.
        if (poleA && poleB) continue;
        for (int j = 0; j < segments; ++j) {
            // a and b are neighbours on the lower ring, c and d on the next one. At a pole two of
            // them coincide, so a single triangle replaces the quad and keeps its winding.
            uint32_t a = ringOut[k] + j, b = a + 1, c = ringIn[k + 1] + j, d = c + 1;
            if (poleA) MeshOps::AddTriangle(mesh, a, d, c);
            else if (poleB) MeshOps::AddTriangle(mesh, a, b, c);
            else MeshOps::AddQuad(mesh, a, b, d, c);
        }
    }
    return mesh;
}

MeshData Sphere(float radius, int segments, int rings) {
    rings = std::max(rings, 2);
    std::vector<Vec2> profile;
    profile.reserve(size_t(rings) + 1);
    for (int k = 0; k <= rings; ++k) {
        float phi = -Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(k) / static_cast<float>(rings);
        // Exact zeros at both ends make Lathe treat them as poles.
        profile.push_back({k == 0 || k == rings ? 0.0f : radius * std::cos(phi), radius * std::sin(phi)});
    }
    MeshData mesh = Lathe(profile, segments, 90);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        // Averaged segment normals only approximate a sphere. The direction from the centre is
        // exact, and a zero radius keeps the ones from Lathe.
        Vec3 n = mesh.positions[i].Normalized();
        if (n.SqrLength() > 0) mesh.normals[i] = n;
    }
    return mesh;
}

MeshData IcoSphere(float radius, int subdivisions) {
    // The golden ratio places the 12 corners of an icosahedron, which has 20 faces.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<Vec3> verts = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                               {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    std::vector<uint32_t> tris = {0, 11, 5, 0, 5,  1, 0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
                                  4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3,  9,  4, 3,  4,  2, 3, 2, 6, 3,
                                  6, 8,  3, 8, 9,  4, 9, 5, 2, 4, 11, 6,  2, 10, 8,  6, 7, 9, 8, 1};
    for (Vec3& v : verts) v = v.Normalized();
    // Each pass splits a triangle into four: 20 faces become 80, then 320 after two passes.
    for (int s = 0; s < subdivisions; ++s) {
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> mid;
        // Returns the new vertex in the middle of an edge, pushed out to the unit sphere. The
        // cache lets the two triangles that share an edge use one vertex, so no cracks open.
        auto midpoint = [&](uint32_t a, uint32_t b) {
            // Sorting the pair makes edge (a, b) and edge (b, a) the same key.
            auto key = std::minmax(a, b);
            auto it = mid.find(key);
            if (it != mid.end()) return it->second;
            verts.push_back(((verts[a] + verts[b]) * 0.5f).Normalized());
            auto idx = static_cast<uint32_t>(verts.size() - 1);
            mid[key] = idx;
            return idx;
        };
        std::vector<uint32_t> next;
        for (size_t i = 0; i < tris.size(); i += 3) {
            uint32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
            uint32_t ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
            // Three corner triangles and the middle one, in the same winding as the parent.
            next.insert(next.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
        }
        tris = std::move(next);
    }
    MeshData mesh;
    for (Vec3 v : verts) {
        // Rounding can push y just past 1, where asin would return NaN.
        Vec2 uv{0.5f + std::atan2(v.x, v.z) / kTau, 0.5f + std::asin(Mathf::Clamp(v.y, -1, 1)) / Mathf::PI};
        MeshOps::AddVertex(mesh, v * radius, v, uv);
    }
    for (size_t i = 0; i < tris.size(); i += 3) MeshOps::AddTriangle(mesh, tris[i], tris[i + 1], tris[i + 2]);
    return mesh;
}

MeshData Capsule(float radius, float height, int segments, int capRings) {
    capRings = std::max(capRings, 1);
    // height is the full length including the caps. Radius 0.5 and height 2 give a straight part
    // from -0.5 to 0.5; a height under twice the radius leaves a sphere.
    float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<Vec2> profile;
    for (int k = 0; k <= capRings; ++k) {
        float phi = -Mathf::PI * 0.5f + Mathf::PI * 0.5f * static_cast<float>(k) / static_cast<float>(capRings);
        profile.push_back({k == 0 ? 0.0f : radius * std::cos(phi), -half + radius * std::sin(phi)});
    }
    // Without a straight part the two caps share their equator point, so the second copy is
    // skipped. Otherwise the gap between the two points becomes the side wall.
    for (int k = half > 0 ? 0 : 1; k <= capRings; ++k) {
        float phi = Mathf::PI * 0.5f * static_cast<float>(k) / static_cast<float>(capRings);
        profile.push_back({k == capRings ? 0.0f : radius * std::cos(phi), half + radius * std::sin(phi)});
    }
    MeshData mesh = Lathe(profile, segments, 90);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        Vec3 p = mesh.positions[i];
        // The normal points away from the nearest spot on the centre line: straight out on the
        // side wall, from the cap's centre on the ends.
        Vec3 n = (p - Vec3{0, Mathf::Clamp(p.y, -half, half), 0}).Normalized();
        if (n.SqrLength() > 0) mesh.normals[i] = n;
    }
    return mesh;
}

MeshData Cylinder(float radius, float height, int segments, bool capped) {
    float h = height * 0.5f;
    // Without caps this is a single wall with normals facing outwards.
    if (!capped) return Lathe({{radius, -h}, {radius, h}}, segments);
    return Lathe({{0, -h}, {radius, -h}, {radius, h}, {0, h}}, segments);
}

MeshData Cone(float radius, float height, int segments) {
    // The base lies at y = 0 and the tip at height, unlike Cylinder, which is centred. Callers
    // that turn a cone turn it about its base.
    return Lathe({{0, 0}, {radius, 0}, {0, height}}, segments);
}

MeshData Torus(float majorRadius, float minorRadius, int segments, int sides) {
    MeshData mesh;
    for (int i = 0; i <= segments; ++i) {
        float theta = kTau * static_cast<float>(i) / static_cast<float>(segments);
        Vec3 dir = AroundY(theta);
        for (int j = 0; j <= sides; ++j) {
            float phi = kTau * static_cast<float>(j) / static_cast<float>(sides);
            // The tube angle starts at the outer side and rises over the top.
            Vec3 n = dir * std::cos(phi) + Vec3::Up() * std::sin(phi);
            MeshOps::AddVertex(mesh, dir * majorRadius + n * minorRadius, n,
                               {static_cast<float>(i) / static_cast<float>(segments),
                                static_cast<float>(j) / static_cast<float>(sides)});
        }
    }
    // Vertices lie in rows of sides + 1, one row per step around the ring.
    auto at = [&](int i, int j) { return static_cast<uint32_t>(i * (sides + 1) + j); };
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < sides; ++j) MeshOps::AddQuad(mesh, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
    return mesh;
}

MeshData Box(Vec3 size, float radius, int bevelSteps) {
    Vec3 e = size * 0.5f;
    // Kept just under the smallest half extent so that the inner box never shrinks to nothing: a
    // box 0.004 thick allows a radius of at most 0.001998.
    float r = std::min(std::max(radius, 0.0f), std::min(e.x, std::min(e.y, e.z)) * 0.999f);
    int steps = r > 0 ? std::max(bevelSteps, 1) : 0;
    // Sample coordinates along one axis: the rounded rim, the flat middle, the far rim.
    auto samples = [&](float half) {
        std::vector<float> s;
        float inner = half - r;
        if (steps == 0) return std::vector<float>{-half, half};
        for (int i = 0; i <= steps; ++i)
            s.push_back(-inner - r * std::cos(Mathf::PI * 0.5f * static_cast<float>(i) / static_cast<float>(steps)));
        for (int i = 0; i <= steps; ++i)
            s.push_back(inner + r * std::sin(Mathf::PI * 0.5f * static_cast<float>(i) / static_cast<float>(steps)));
        return s;
    };
    MeshData mesh;
    for (int axis = 0; axis < 3; ++axis) {
        // The other two axes in cyclic order: for y the grid runs over z and x.
        int ua = (axis + 1) % 3, va = (axis + 2) % 3;
        std::vector<float> us = samples(e[ua]), vs = samples(e[va]);
        for (float sign : {-1.0f, 1.0f}) {
            auto first = static_cast<uint32_t>(mesh.positions.size());
            for (size_t j = 0; j < vs.size(); ++j)
                for (size_t i = 0; i < us.size(); ++i) {
                    Vec3 p;
                    p[axis] = sign * e[axis];
                    p[ua] = us[i];
                    p[va] = vs[j];
                    // q is the nearest point of the inner box, smaller by r on each side. Moving
                    // out from q by r gives the rounded surface: flat areas keep their place,
                    // while edges and corners are drawn in. Faces meet because their shared edge
                    // points give the same q and normal.
                    Vec3 q{Mathf::Clamp(p.x, -(e.x - r), e.x - r), Mathf::Clamp(p.y, -(e.y - r), e.y - r),
                           Mathf::Clamp(p.z, -(e.z - r), e.z - r)};
                    Vec3 n;
                    n[axis] = sign;
                    if (r > 0) n = (p - q).Normalized();
                    Vec3 pos = r > 0 ? q + n * r : p;
                    Vec2 uv{(us[i] + e[ua]) / (2 * e[ua]), (vs[j] + e[va]) / (2 * e[va])};
                    MeshOps::AddVertex(mesh, pos, n, uv);
                }
            auto at = [&](size_t i, size_t j) { return first + static_cast<uint32_t>(j * us.size() + i); };
            for (size_t j = 0; j + 1 < vs.size(); ++j)
                for (size_t i = 0; i + 1 < us.size(); ++i) {
                    // Skips cells without width, such as those of a box with a zero extent.
                    if (us[i + 1] - us[i] <= 0 || vs[j + 1] - vs[j] <= 0) continue;
                    MeshOps::AddQuad(mesh, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
                }
        }
    }
    return mesh;
}

MeshData Extrude(const std::vector<Vec2>& outline, float depth) {
    MeshData mesh;
    size_t n = outline.size();
    if (n < 3) return mesh;
    // The mean of the points is the hub of both end fans. The outline must be visible from it in
    // straight lines, as with stars and half discs; other shapes would get overlapping triangles.
    Vec2 c{};
    for (Vec2 p : outline) c += p;
    c = c / static_cast<float>(n);
    float h = depth * 0.5f;
    for (float sign : {-1.0f, 1.0f}) {
        Vec3 normal{0, 0, sign};
        uint32_t centre = MeshOps::AddVertex(mesh, {c.x, c.y, sign * h}, normal, {0.5f, 0.5f});
        for (Vec2 p : outline) MeshOps::AddVertex(mesh, {p.x, p.y, sign * h}, normal, {0.5f + p.x - c.x, 0.5f + p.y - c.y});
        for (size_t i = 0; i < n; ++i)
            MeshOps::AddTriangle(mesh, centre, centre + 1 + static_cast<uint32_t>(i),
                                 centre + 1 + static_cast<uint32_t>((i + 1) % n));
    }
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = outline[i], b = outline[(i + 1) % n];
        Vec2 d = b - a;
        // Faces outwards for an anticlockwise outline: a bottom edge going along +x gives (0, -1).
        // Side walls have their own four vertices, so their edges against the caps stay sharp.
        Vec3 normal = Vec3{d.y, -d.x, 0}.Normalized();
        uint32_t v0 = MeshOps::AddVertex(mesh, {a.x, a.y, -h}, normal, {0, 0});
        uint32_t v1 = MeshOps::AddVertex(mesh, {b.x, b.y, -h}, normal, {1, 0});
        uint32_t v2 = MeshOps::AddVertex(mesh, {b.x, b.y, h}, normal, {1, 1});
        uint32_t v3 = MeshOps::AddVertex(mesh, {a.x, a.y, h}, normal, {0, 1});
        MeshOps::AddQuad(mesh, v0, v1, v2, v3);
    }
    return mesh;
}

MeshData Tube(const std::vector<Vec3>& path, float radius, int sides, bool capped) {
    MeshData mesh;
    size_t n = path.size();
    if (n < 2 || sides < 3) return mesh;
    std::vector<Vec3> tangents(n);
    // Uses the points before and after, so the rings at bends stand halfway between the two
    // directions. The ends use their single neighbour.
    for (size_t i = 0; i < n; ++i) tangents[i] = (path[std::min(i + 1, n - 1)] - path[i > 0 ? i - 1 : 0]).Normalized();
    // Parallel-transported frame, so the tube does not twist along the path.
    Vec3 t0 = tangents[0];
    // The helper axis must not be parallel to the path or the cross product vanishes, so a mostly
    // vertical path uses the right vector instead of up.
    Vec3 normal = Vec3::Cross(t0, std::fabs(t0.y) < 0.9f ? Vec3::Up() : Vec3::Right()).Normalized();
    std::vector<uint32_t> rings(n);
    for (size_t i = 0; i < n; ++i) {
        Vec3 t = tangents[i];
        // Carries the previous ring's normal over and removes the part along the new tangent. This
        // keeps vertex j of one ring next to vertex j of the following ring.
        normal = (normal - t * Vec3::Dot(normal, t)).Normalized();
        Vec3 binormal = Vec3::Cross(t, normal);
        rings[i] = static_cast<uint32_t>(mesh.positions.size());
        for (int j = 0; j <= sides; ++j) {
            float phi = kTau * static_cast<float>(j) / static_cast<float>(sides);
            Vec3 dir = normal * std::cos(phi) + binormal * std::sin(phi);
            MeshOps::AddVertex(mesh, path[i] + dir * radius, dir,
                               {static_cast<float>(j) / static_cast<float>(sides),
                                static_cast<float>(i) / static_cast<float>(n - 1)});
        }
    }
    for (size_t i = 0; i + 1 < n; ++i)
        for (int j = 0; j < sides; ++j)
            MeshOps::AddQuad(mesh, rings[i] + j, rings[i] + j + 1, rings[i + 1] + j + 1, rings[i + 1] + j);
    if (capped) {
        for (size_t end : {size_t{0}, n - 1}) {
            // Caps face away from the tube, so the start uses the reversed tangent. Their rim
            // vertices are copies, since the side ones have normals pointing sideways.
            Vec3 capNormal = end == 0 ? -tangents[0] : tangents[n - 1];
            uint32_t centre = MeshOps::AddVertex(mesh, path[end], capNormal, {0.5f, 0.5f});
            for (int j = 0; j <= sides; ++j)
                MeshOps::AddVertex(mesh, mesh.positions[rings[end] + j], capNormal, {0.5f, 0.5f});
            for (int j = 0; j < sides; ++j) MeshOps::AddTriangle(mesh, centre, centre + 1 + j, centre + 2 + j);
        }
    }
    return mesh;
}

std::vector<Vec2> StarOutline(int points, float outer, float inner) {
    std::vector<Vec2> out;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top and goes anticlockwise, as Extrude needs. Five points give ten corners
        // 36 degrees apart, with outer corners at the even indices.
        float angle = Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(i) / static_cast<float>(points);
        float r = i % 2 == 0 ? outer : inner;
        out.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return out;
}

}  // namespace MeshGen
