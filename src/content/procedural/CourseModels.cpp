// The placed objects a ball visits: springs, spring arrays, baskets and the
// finish cup with its meter.
#include <cmath>
#include <string>

#include "common/Mathf.h"
#include "content/procedural/MeshGen.h"
#include "content/procedural/MeshOps.h"
#include "content/procedural/ObjectModels.h"

namespace ObjectModels {
namespace {
// Builds the placed course objects as trees of named parts. A builder function starts an empty
// ProceduralModel, shapes meshes with MeshGen and MeshOps, and hands them to Add, whose returned
// index becomes the parent of later parts. A parent therefore has to be added before its children,
// and a child's position is an offset from that parent. Parts named "point" carry an empty mesh
// and serve as bare transforms. No state is shared between builders.
const Color kWhite = Color::White();

// Disc with softly rounded edges, centred on its pivot.
MeshData Puck(float radius, float height, float round) {
    // The profile runs from the bottom axis point outwards and up to the top axis point, which
    // makes Lathe's normals face out. The single 45 degree bevel stays under the 50 degree crease
    // limit, so it is shaded as a round edge. Keep round below both radius and half the height.
    float h = height * 0.5f;
    return MeshGen::Lathe({{0, -h}, {radius - round, -h}, {radius, -h + round}, {radius, h - round},
                           {radius - round, h}, {0, h}},
                          32, 50);
}

// arm is a half length measured from the centre: an arm of 0.05 gives bars 0.1 long. The bars
// simply overlap in the middle, lying flat in the xz plane.
MeshData Plus(float arm, float width, float thickness) {
    MeshData m = MeshGen::Box({arm * 2, thickness, width});
    MeshOps::Append(m, MeshGen::Box({width, thickness, arm * 2}));
    return m;
}

// Thin-walled bowl of revolution: outer surface up to the rim, inner back down.
MeshData Bowl(float bottomR, float rimR, float height, float wall) {
    // Rim and floor are closed in one profile, so the bowl has real thickness. With the sizes used
    // here its corners fold by more than 35 degrees and stay sharp.
    return MeshGen::Lathe({{0, 0},
                           {bottomR, 0},
                           {rimR, height},
                           {rimR - wall, height},
                           {bottomR - wall * 0.7f, wall},
                           {0, wall}},
                          40, 35);
}
}  // namespace

ProceduralModel Spring() {
    ProceduralModel m;
    m.name = "object/spring";
    int point = m.Add(ModelPart::Make("point", {}, kWhite, "plain", {0, 0.1f, 0}));
    // Everything visible hangs off this part, so turning it flips pad, rim, cross, dome and spikes
    // together. The puck is 0.03 high, which puts its faces at y = 0.015 and -0.015 in its own
    // space.
    int base = m.Add(ModelPart::Make("base", Puck(0.075f, 0.03f, 0.008f), kWhite, "springRim", {0, -0.03f, 0},
                                     Quat::Identity(), point));
    m.Add(ModelPart::Make("pad", MeshGen::Cylinder(0.062f, 0.006f, 32), kWhite, "springCenter", {0, 0.015f, 0},
                          Quat::Identity(), base));
    m.Add(ModelPart::Make("rim", MeshGen::Torus(0.067f, 0.008f, 40, 10), kWhite, "springRim", {0, 0.016f, 0},
                          Quat::Identity(), base));
    // The layers are stacked by small height steps: the pad's top is at 0.018 and the cross
    // reaches 0.021, so the cross is not hidden in the pad.
    m.Add(ModelPart::Make("cross", Plus(0.05f, 0.014f, 0.004f), kWhite, "springCross", {0, 0.019f, 0},
                          Quat::Identity(), base));
    MeshData dome = MeshGen::Lathe({{0, 0}, {0.035f, 0}, {0.03f, 0.008f}, {0.018f, 0.013f}, {0, 0.015f}}, 32, 60);
    m.Add(ModelPart::Make("jump", std::move(dome), kWhite, "springCenter", {0, 0.019f, 0}, Quat::Identity(), base));
    // Spikes point down while the pad is up, and up once the base has flipped.
    MeshData spikes;
    // Index -1 is the spike in the centre; 0 to 5 form a ring at 60 degree steps.
    for (int i = -1; i < 6; ++i) {
        MeshData cone = MeshGen::Cone(0.012f, 0.035f, 12);
        // Turn before moving: the cone has its base at y = 0, so here it spins about its own base
        // and its tip ends at y = -0.035.
        MeshOps::Transform(cone, Mat4::TRS({}, Quat::Euler(180, 0, 0), Vec3::One()));
        float a = static_cast<float>(i) * 60.0f * Mathf::Deg2Rad;
        float r = i < 0 ? 0.0f : 0.045f;
        MeshOps::Translate(cone, {std::sin(a) * r, 0, std::cos(a) * r});
        MeshOps::Append(spikes, cone);
    }
    // The offset -0.015 is the underside of the puck, where the cone bases sit flush.
    m.Add(ModelPart::Make("spike", std::move(spikes), kWhite, "spikes", {0, -0.015f, 0}, Quat::Identity(), base));
    return m;
}

ProceduralModel SpringArray(int pads) {
    ProceduralModel m;
    m.name = "object/spring_array";
    for (int i = 0; i < pads; ++i) {
        // Centres the row on x = 0: three pads land at -0.1, 0 and 0.1, a single pad at 0. With no
        // pads the model keeps its name but has no parts.
        float x = 0.1f * (static_cast<float>(i) - 0.5f * static_cast<float>(pads - 1));
        std::string n = std::to_string(i);
        int point = m.Add(ModelPart::Make("point" + n, {}, kWhite, "plain", {x, 0.1f, 0}));
        int body = m.Add(ModelPart::Make("body" + n, Puck(0.045f, 0.02f, 0.006f), kWhite, "springCenter",
                                         {0, -0.01f, 0}, Quat::Identity(), point));
        // The rim's outer radius is 0.044 + 0.006 = 0.05, half the pad spacing, so neighbouring
        // rims just touch. Widening it makes them overlap.
        m.Add(ModelPart::Make("rim" + n, MeshGen::Torus(0.044f, 0.006f, 32, 8), kWhite, "springRim",
                              {0, 0.008f, 0}, Quat::Identity(), body));
    }
    return m;
}

ProceduralModel Basket() {
    ProceduralModel m;
    m.name = "object/basket";
    int point = m.Add(ModelPart::Make("point", {}, kWhite, "plain"));
    MeshData bowl = Bowl(0.13f, 0.21f, 0.12f, 0.012f);
    // Woven bands: alternate light and dark rows up the side.
    bowl.colors.resize(bowl.positions.size());
    for (size_t i = 0; i < bowl.positions.size(); ++i) {
        float band = std::fmod(bowl.positions[i].y / 0.03f, 2.0f);
        float v = band < 1 ? 1.0f : 0.82f;
        bowl.colors[i] = {v, v, v, 1};
    }
    // 0.204 is the middle of the bowl's wall at the top (outer radius 0.21, wall 0.012), so the
    // thicker ring covers both edges of it.
    MeshData rim = MeshGen::Torus(0.204f, 0.014f, 48, 10);
    MeshOps::Translate(rim, {0, 0.12f, 0});
    MeshOps::Append(bowl, rim);
    m.Add(ModelPart::Make("body", std::move(bowl), kWhite, "cup", {}, Quat::Identity(), point));
    return m;
}

ProceduralModel Finish() {
    ProceduralModel m;
    m.name = "object/finish";
    int cup = m.Add(ModelPart::Make("cup", Bowl(0.22f, 0.32f, 0.2f, 0.015f), kWhite, "cup"));
    m.Add(ModelPart::Make("point", {}, kWhite, "plain", {0, 0.02f, 0}, Quat::Identity(), cup));

    // The meter stands behind the cup, facing the camera (which looks along +z).
    std::vector<Vec2> half;
    // Goes anticlockwise from (0.22, 0) over the top to (-0.22, 0) in 25 points. Extrude needs
    // that direction for side normals that face outwards.
    for (int i = 0; i <= 24; ++i) {
        float a = Mathf::PI * static_cast<float>(i) / 24.0f;
        half.push_back({0.22f * std::cos(a), 0.22f * std::sin(a)});
    }
    // Closes the half disc with a shallow point below the arrow's pivot.
    half.push_back({0, -0.03f});
    MeshData dial = MeshGen::Extrude(half, 0.03f);
    // Face coloured from green on the left through yellow to red on the right.
    dial.colors.resize(dial.positions.size());
    for (size_t i = 0; i < dial.positions.size(); ++i) {
        // Maps x from -0.22..0.22 to 0..1. Yellow sits at x = 0, where both Lerp halves meet.
        float t = Mathf::Clamp01(dial.positions[i].x / 0.44f + 0.5f);
        Color c = t < 0.5f ? Color::Lerp({0.3f, 0.85f, 0.35f}, {1, 0.85f, 0.2f}, t * 2)
                           : Color::Lerp({1, 0.85f, 0.2f}, {0.95f, 0.3f, 0.25f}, t * 2 - 1);
        // The camera sees the negative z side, so the back vertices get a neutral grey.
        dial.colors[i] = dial.positions[i].z > 0.0f ? Color{0.9f, 0.9f, 0.9f} : c;
    }
    // At z = 0.36 the dial's front face is at 0.345, clear of the cup's rim at 0.32.
    int meter = m.Add(ModelPart::Make("meter", std::move(dial), kWhite, "plain", {0, 0.34f, 0.36f}));
    // The outline starts at the origin and points along +y, so rotating the part about z swings
    // the arrow around its hub.
    MeshData arrow = MeshGen::Extrude({{-0.012f, 0}, {0.012f, 0}, {0.006f, 0.15f}, {0, 0.18f}, {-0.006f, 0.15f}}, 0.012f);
    MeshData hub = MeshGen::Cylinder(0.022f, 0.016f, 24);
    // Turns the cylinder's axis from y to z, so the flat side of the hub faces the camera.
    MeshOps::Transform(hub, Mat4::TRS({}, Quat::Euler(90, 0, 0), Vec3::One()));
    MeshOps::Append(arrow, hub);
    // At -0.024 the hub, 0.016 deep, ends at z = -0.016, just in front of the dial face at -0.015.
    m.Add(ModelPart::Make("arrow", std::move(arrow), {0.2f, 0.2f, 0.25f}, "plain", {0, 0, -0.024f},
                          Quat::Identity(), meter));
    for (int i = 0; i < 3; ++i) {
        // Angles 150, 90 and 30 degrees put star0 on the left, star1 on top and star2 on the
        // right, outside the dial's radius of 0.22.
        float a = (150.0f - 60.0f * static_cast<float>(i)) * Mathf::Deg2Rad;
        m.Add(ModelPart::Make("star" + std::to_string(i), MeshGen::Extrude(MeshGen::StarOutline(5, 0.05f, 0.022f), 0.02f),
                              {1, 0.82f, 0.2f}, "star", {0.29f * std::cos(a), 0.29f * std::sin(a), -0.01f},
                              Quat::Identity(), meter));
    }
    return m;
}

}  // namespace ObjectModels
