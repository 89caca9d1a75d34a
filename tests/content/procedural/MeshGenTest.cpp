/*
 * Generates meshes and checks them against known geometry: volume, winding on screen, normals and
 * texture coordinates, then the operations that transform, join and facet them. The closed shapes
 * share one parameterized test that runs the structural checks before comparing the volume. The
 * remaining tests build a small mesh, change or inspect it, and use the same checks to show it is
 * still sound.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/Mat4.h"
#include "common/Mathf.h"
#include "content/procedural/MeshChecks.h"
#include "content/procedural/MeshGen.h"
#include "content/procedural/MeshOps.h"

namespace {
constexpr float kPi = Mathf::PI;

struct ClosedCase {
    std::string name;
    // Called inside the test body, so building the mesh is part of the test it belongs to.
    std::function<MeshData()> make;
    float volume;     // analytic volume of the ideal shape
    float tolerance;  // relative, for the faceting of the approximation
};

class ClosedShapes : public ::testing::TestWithParam<ClosedCase> {};

TEST_P(ClosedShapes, AreConsistentClosedAndEncloseTheirVolume) {
    MeshData mesh = GetParam().make();
    EXPECT_TRUE(MeshIsConsistent(mesh));
    EXPECT_TRUE(MeshIsClosed(mesh));
    // The allowed error scales with the shape: 3% of the sphere's 0.5236 is about 0.016.
    EXPECT_NEAR(EnclosedVolume(mesh), GetParam().volume, GetParam().volume * GetParam().tolerance);
}

// Volumes are written as formulas on the same sizes passed to the generator, so change both
// together. The capsule's 1.5 is its full height: taking off two radii of 0.25 leaves a cylinder
// of 1.0, plus one whole sphere. The rounded box starts from 8 and loses about 0.476 at its
// corners and 0.644 along its 12 edges, leaving about 6.88. Flat-sided shapes get tight
// tolerances, as they have no facet error.
INSTANTIATE_TEST_SUITE_P(
    MeshGen, ClosedShapes,
    ::testing::Values(
        ClosedCase{"Sphere", [] { return MeshGen::Sphere(0.5f, 32, 24); }, 4.0f / 3 * kPi * 0.125f, 0.03f},
        ClosedCase{"IcoSphere", [] { return MeshGen::IcoSphere(1.0f, 3); }, 4.0f / 3 * kPi, 0.03f},
        ClosedCase{"Capsule", [] { return MeshGen::Capsule(0.25f, 1.5f, 32, 8); },
                   kPi * 0.0625f * 1.0f + 4.0f / 3 * kPi * 0.015625f, 0.03f},
        ClosedCase{"Cylinder", [] { return MeshGen::Cylinder(0.5f, 2.0f, 48); }, kPi * 0.25f * 2, 0.02f},
        ClosedCase{"Cone", [] { return MeshGen::Cone(1.0f, 3.0f, 48); }, kPi, 0.02f},
        ClosedCase{"Torus", [] { return MeshGen::Torus(1.0f, 0.25f, 48, 16); }, 2 * kPi * kPi * 0.0625f, 0.03f},
        ClosedCase{"Box", [] { return MeshGen::Box({1, 2, 3}); }, 6.0f, 1e-4f},
        ClosedCase{"RoundedBox", [] { return MeshGen::Box({2, 2, 2}, 0.5f, 6); },
                   8 - (8 - 4.0f / 3 * kPi) * 0.125f - 12 * (1 - kPi / 4) * 0.25f * 1.0f, 0.01f},
        ClosedCase{"StarPrism", [] { return MeshGen::Extrude(MeshGen::StarOutline(5, 1, 0.5f), 0.2f); },
                   // ten triangles of two radii around the centre, times the depth
                   10 * 0.5f * 1 * 0.5f * std::sin(kPi / 5) * 0.2f, 1e-3f},
        ClosedCase{"Tube", [] { return MeshGen::Tube({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}, 0.5f, 48); },
                   kPi * 0.25f * 2, 0.02f},
        ClosedCase{"LatheVase",
                   [] { return MeshGen::Lathe({{0, 0}, {1, 0}, {1, 1}, {0.5f, 2}, {0, 2}}, 64); },
                   // cylinder r1 h1 + frustum r1 -> 0.5 over h1
                   kPi * 1 + kPi / 3 * (1 + 0.5f + 0.25f), 0.01f}),
    [](const ::testing::TestParamInfo<ClosedCase>& info) { return info.param.name; });

TEST(MeshGen, FrontFacesAppearCounterClockwiseThroughTheCamera) {
    // Camera at z = -5 looking along +z: the faces turned towards it must
    // wind counter-clockwise on screen, the GL default front face.
    MeshData mesh = MeshGen::Sphere(1.0f, 16, 12);
    // Moving the world by +5 in z is the same as putting the camera at z = -5.
    Mat4 viewProj = Mat4::Perspective(60, 1, 0.1f, 100) * Mat4::Translation({0, 0, 5});
    int checked = 0;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        Vec3 n = mesh.normals[mesh.indices[t]];
        // Normals towards the camera have negative z here; faces near the outline or turned away
        // are left out.
        if (n.z > -0.5f) continue;
        Vec2 s[3];
        for (int k = 0; k < 3; ++k) {
            Vec3 p = mesh.positions[mesh.indices[t + k]];
            Vec3 v = Mat4::Translation({0, 0, 5}).MultiplyPoint(p);
            Vec3 c = viewProj.MultiplyPoint(p);
            s[k] = {c.x / v.z, c.y / v.z};  // w = view z for this projection
        }
        // Twice the signed area of the triangle on screen, positive when the corners run
        // counter-clockwise with y up.
        float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
        if (std::fabs(area) < 1e-9f) continue;
        EXPECT_GT(area, 0) << "triangle " << t / 3;
        ++checked;
    }
    // Guards against a pass in which the filters above skipped every triangle.
    EXPECT_GT(checked, 20);
}

TEST(MeshGen, CreasedProfileSplitsNormalsAndSmoothOneDoesNot) {
    MeshData cyl = MeshGen::Cylinder(1, 1, 8);
    int capNormals = 0;
    // Counts vertices whose normal points straight up or down. The rim is needed twice, once with
    // the cap's normal and once with the side's, or the edge would be shaded round.
    for (Vec3 n : cyl.normals)
        if (std::fabs(std::fabs(n.y) - 1) < 1e-5f) ++capNormals;
    EXPECT_EQ(capNormals, 4 * 9);  // two pole rings and two rim rings, 9 vertices each
    MeshData sphere = MeshGen::Sphere(1, 8, 6);
    for (size_t i = 0; i < sphere.positions.size(); ++i)
        EXPECT_NEAR(Vec3::Dot(sphere.normals[i], sphere.positions[i].Normalized()), 1, 1e-4f);
}

TEST(MeshGen, LatheUvRunsUpTheHeight) {
    MeshData m = MeshGen::Lathe({{0, -1}, {1, -1}, {1, 3}, {0, 3}}, 12);
    // The profile runs from y = -1 to 3, a height of 4, so y = 1 must give 0.5.
    for (size_t i = 0; i < m.positions.size(); ++i) EXPECT_NEAR(m.uvs[i].y, (m.positions[i].y + 1) / 4, 1e-5f);
}

TEST(MeshOps, TransformKeepsNormalsPerpendicularAndMirroringKeepsFrontFaces) {
    MeshData m = MeshGen::Sphere(1, 16, 12);
    // The uneven scale is the point: normals moved by the same matrix as the positions would no
    // longer be perpendicular to the surface.
    MeshOps::Transform(m, Mat4::TRS({1, 2, 3}, Quat::Euler(10, 20, 30), {2, 0.5f, 1}));
    EXPECT_TRUE(MeshIsConsistent(m));
    // Tangent along a ring stays perpendicular to the normals under non-uniform scale.
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        // Negated because front faces wind against their normals.
        Vec3 faceN = -Vec3::Cross(b - a, c - a).Normalized();
        Vec3 avg = (m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]]).Normalized();
        if (faceN.SqrLength() > 0) {
            EXPECT_GT(Vec3::Dot(faceN, avg), 0.8f);
        }
    }
    MeshData mirrored = MeshGen::Box({1, 1, 1});
    // Mirroring one axis reverses the winding, so the triangles must be turned back as well;
    // otherwise the volume below would come out as -1.
    MeshOps::Scale(mirrored, {-1, 1, 1});
    EXPECT_TRUE(MeshIsConsistent(mirrored));
    EXPECT_NEAR(EnclosedVolume(mirrored), 1, 1e-4f);
}

TEST(MeshOps, AppendOffsetsIndicesAndFillsMissingAttributes) {
    MeshData a = MeshGen::Box({1, 1, 1});
    MeshData b = MeshGen::Box({1, 1, 1});
    // Stripped so that Append has to fill b's part; a's arrays would otherwise end up shorter than
    // its positions.
    b.colors.clear();
    b.uvs.clear();
    MeshOps::Translate(b, {3, 0, 0});
    // Read before Append, which changes a.
    size_t va = a.VertexCount();
    MeshOps::Append(a, b);
    EXPECT_TRUE(MeshIsConsistent(a));
    EXPECT_EQ(a.VertexCount(), va * 2);
    EXPECT_EQ(a.colors.size(), a.positions.size());
    EXPECT_EQ(a.colors.back(), Color::White());
    EXPECT_NEAR(EnclosedVolume(a), 2, 1e-4f);
}

TEST(MeshOps, FacetGivesEveryTriangleItsOwnFlatNormal) {
    MeshData m = MeshGen::Sphere(1, 6, 4);
    size_t tris = m.TriangleCount();
    MeshOps::Facet(m);
    EXPECT_EQ(m.VertexCount(), tris * 3);
    EXPECT_TRUE(MeshIsConsistent(m));
    // No two triangles share a vertex any more, but MeshIsClosed welds by position, so the surface
    // must still count as closed.
    EXPECT_TRUE(MeshIsClosed(m));
}
}  // namespace
