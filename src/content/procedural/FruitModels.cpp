// The fruit models: bodies from lathe profiles or spheres, with stems,
// leaves and the odd extra part, sized to a unit-diameter body.
#include <cmath>
#include <functional>

#include "common/Mathf.h"
#include "content/procedural/BallKinds.h"
#include "content/procedural/MeshGen.h"
#include "content/procedural/MeshOps.h"

namespace BallKinds {
namespace {
// Builds a fruit model by name. BuildFruit looks up the kind for its colour and calls the function
// for that fruit, which adds a "body" part, a "stem" part and any extras to the model. Bodies are
// mostly made by turning a profile on the lathe and then shading it; the grape merges spheres and
// the watermelon stretches one. Vertex colours hold just the light and dark pattern in bodies and
// leaves, while the part's colour supplies the hue. Parts are added without a parent, so their
// meshes and positions share the model's space.
constexpr float kPi = Mathf::PI;

const Color kLeafGreen{0.30f, 0.70f, 0.20f};
const Color kStemBrown{0.45f, 0.28f, 0.12f};

// Repeatable noise in 0..1: the same position gives the same value, so a fruit looks alike on each
// build. Subtracting the floor keeps negative inputs in range too.
float Hash(Vec3 p) {
    float h = std::sin(p.x * 127.1f + p.y * 311.7f + p.z * 74.7f) * 43758.5453f;
    return h - std::floor(h);
}

// Profile of a body of revolution given radius and height as functions of
// the latitude angle (from -pi/2 at the bottom to +pi/2 at the top).
std::vector<Vec2> Profile(int steps, const std::function<Vec2(float)>& at) {
    // With 18 steps the angle advances 10 degrees at a time and k = 9 is the equator. steps must
    // be at least 1.
    std::vector<Vec2> out;
    for (int k = 0; k <= steps; ++k) {
        float theta = -kPi * 0.5f + kPi * static_cast<float>(k) / static_cast<float>(steps);
        Vec2 p = at(theta);
        // Rounding can leave a tiny radius at the poles; an exact zero lets Lathe close them with
        // triangles.
        if (k == 0 || k == steps) p.x = 0;
        out.push_back(p);
    }
    return out;
}

// Soft dip around a pole: depth at the axis, fading out with the radius.
float Dimple(float r, float depth, float width) { return depth * std::exp(-(r * r) / (width * width)); }

// Darker towards the bottom and speckled, as multiplying vertex colours.
void Shade(MeshData& m, float bottomDark, float speckle) {
    // The gradient follows the mesh's y range at the time of the call, so callers shade before
    // they turn a body and after they have merged its pieces. Existing vertex colours are
    // overwritten.
    MeshOps::Bounds b = MeshOps::ComputeBounds(m);
    // Keeps the division valid for a flat or empty mesh.
    float span = std::max(b.max.y - b.min.y, 1e-4f);
    m.colors.resize(m.positions.size());
    for (size_t i = 0; i < m.positions.size(); ++i) {
        Vec3 p = m.positions[i];
        // With bottomDark 0.2 the bottom gets 0.8, the middle 0.9 and the top 1.
        float v = 1 - bottomDark * (1 - (p.y - b.min.y) / span);
        // Speckle can only darken, by at most its own fraction. The factor 40 spreads neighbouring
        // vertices apart in the noise.
        v *= 1 - speckle * Hash(p * 40.0f);
        m.colors[i] = {v, v, v, 1};
    }
}

// Leaf of `length` along +y from its base, `width` across, thin in z and
// curled slightly backwards.
MeshData Leaf(float length, float width) {
    std::vector<Vec2> prof;
    for (int k = 0; k <= 12; ++k) {
        float t = static_cast<float>(k) / 12.0f;
        // The ends are set to 0 by hand: sin(kPi) can come out slightly negative, and a fractional
        // power of that is NaN. The last factor narrows the leaf towards its tip.
        float r = (k == 0 || k == 12) ? 0 : width * 0.5f * std::pow(std::sin(kPi * t), 0.8f) * (1 - 0.3f * t);
        prof.push_back({r, length * t});
    }
    MeshData m = MeshGen::Lathe(prof, 12, 90);
    for (Vec3& p : m.positions) {
        float t = p.y / length;
        // Squashes the round lathe body to 22% in z, then bends it by the square of the height: a
        // leaf 0.34 long has its tip 0.085 back.
        p.z = p.z * 0.22f + 0.25f * length * t * t;
    }
    // The lathe's normals belong to the round shape and no longer fit after the squash.
    MeshOps::RecomputeNormals(m);
    // A lighter midrib: brightest along the centre line.
    m.colors.resize(m.positions.size());
    for (size_t i = 0; i < m.positions.size(); ++i) {
        float v = 0.85f + 0.15f * std::exp(-std::pow(m.positions[i].x / (width * 0.12f), 2.0f));
        m.colors[i] = {v, v, v, 1};
    }
    return m;
}

// Stem from `base` bending towards `tip`.
MeshData Stem(Vec3 base, Vec3 tip, float radius) {
    std::vector<Vec3> path;
    // Control point of a quadratic curve, pushed against the sideways lean so that the stem starts
    // steeper and bends later. The apple's stem runs from x = 0 to 0.05 with this point at x =
    // 0.01. With equal x at both ends the stem is straight.
    Vec3 mid = Vec3::Lerp(base, tip, 0.5f) + Vec3{-(tip.x - base.x) * 0.3f, 0, 0};
    for (int i = 0; i <= 6; ++i) {
        float t = static_cast<float>(i) / 6.0f;
        path.push_back(base * ((1 - t) * (1 - t)) + mid * (2 * t * (1 - t)) + tip * (t * t));
    }
    return MeshGen::Tube(path, radius, 8);
}

ModelPart MakePart(const char* name, MeshData mesh, Color color, const char* material, Vec3 pos = {},
                   Quat rot = Quat::Identity()) {
    return ModelPart::Make(name, std::move(mesh), color, material, pos, rot);
}

void AddBody(ProceduralModel& m, MeshData mesh, Color c) { m.Add(MakePart("body", std::move(mesh), c, "fruit")); }

// The leaf is attached 70% of the way along the straight line from base to tip, not on the bent
// curve. A leafLength of 0 or less leaves it out.
void AddStemAndLeaf(ProceduralModel& m, Vec3 base, Vec3 tip, float stemRadius, Color stemColor, float leafLength,
                    float leafTiltDeg) {
    m.Add(MakePart("stem", Stem(base, tip, stemRadius), stemColor, "fruit"));
    if (leafLength > 0)
        m.Add(MakePart("leaf", Leaf(leafLength, leafLength * 0.5f), kLeafGreen, "leaf",
                       Vec3::Lerp(base, tip, 0.7f), Quat::Euler(0, 30, leafTiltDeg)));
}

void Apple(ProceduralModel& m, Color c) {
    MeshData body = MeshGen::Lathe(Profile(18, [](float th) {
        // The radius factor grows from 0.92 at the bottom to 1.02 at the top, giving the apple its
        // broad shoulders.
        float s = std::sin(th), r = 0.5f * std::cos(th) * (0.92f + 0.1f * (s + 1) * 0.5f);
        // Both dips go inwards: the top pole drops to 0.45 - 0.13 = 0.32 and the bottom one rises
        // to -0.39. The switch at the equator makes no visible step, because the dips have faded
        // to almost nothing there.
        float y = 0.45f * s - (s > 0 ? Dimple(r, 0.13f, 0.13f) : -Dimple(r, 0.06f, 0.1f));
        return Vec2{r, y};
    }), 24, 90);
    Shade(body, 0.2f, 0.05f);
    AddBody(m, std::move(body), c);
    // The stem starts at 0.3, just under the pole at 0.32, so no gap shows.
    AddStemAndLeaf(m, {0, 0.3f, 0}, {0.05f, 0.6f, 0}, 0.028f, kStemBrown, 0.34f, -65);
}

// Citrus: pores, a nub at the stem end, long axis turned to x for lemon and lime.
void Citrus(ProceduralModel& m, Color c, float radius, float halfLength, float nub, bool lying) {
    MeshData body = MeshGen::Lathe(Profile(18, [=](float th) {
        float r = radius * std::cos(th), s = std::sin(th);
        // The sign pushes both poles outwards by nub, the reverse of the apple's dips. The lemon's
        // poles end at 0.52 + 0.09 = 0.61; a nub of 0 leaves a plain ellipsoid.
        return Vec2{r, halfLength * s + (s > 0 ? 1.0f : -1.0f) * Dimple(r, nub, 0.07f)};
    }), 24, 90);
    Shade(body, 0.15f, 0.08f);
    // A lying fruit has its stem end turned from +y to +x.
    Quat turn = lying ? Quat::Euler(0, 0, -90) : Quat::Identity();
    float end = halfLength + nub;
    MeshOps::Transform(body, Mat4::TRS({}, turn, Vec3::One()));
    AddBody(m, std::move(body), c);
    // Stem and leaf are worked out for the upright fruit and given the same turn as the body. The
    // stem starts 0.02 inside the surface to hide the joint.
    Vec3 base = turn * Vec3{0, end - 0.02f, 0}, tip = turn * Vec3{0, end + 0.06f, 0};
    m.Add(MakePart("stem", Stem(base, tip, 0.035f), {0.35f, 0.45f, 0.15f}, "fruit"));
    m.Add(MakePart("leaf", Leaf(0.3f, 0.15f), kLeafGreen, "leaf", tip, turn * Quat::Euler(0, 20, -55)));
}

void Strawberry(ProceduralModel& m, Color c) {
    // Used for the body and again for the seeds, so the seeds follow the surface if the shape
    // changes.
    auto shape = [](float th) {
        float s = std::sin(th), k = std::pow((s + 1) * 0.5f, 0.6f);
        // The radius factor rises from 0.45 at the tip to 1 at the shoulders, which makes the cone
        // shape.
        float r = 0.5f * std::cos(th) * (0.45f + 0.55f * k);
        return Vec2{r, 0.52f * s - (s > 0 ? Dimple(r, 0.06f, 0.12f) : 0.0f)};
    };
    MeshData body = MeshGen::Lathe(Profile(18, shape), 24, 90);
    Shade(body, 0.25f, 0.0f);
    AddBody(m, std::move(body), c);
    MeshData seeds;
    for (int row = 0; row < 6; ++row) {
        // Rows run from about -60 to 34 degrees of latitude, leaving the tip and the area under
        // the leaves bare.
        float th = -1.05f + 0.33f * static_cast<float>(row);
        Vec2 p = shape(th);
        int count = 6 + row;
        for (int i = 0; i < count; ++i) {
            // Odd rows shift by half a gap so that seeds do not line up. Rows hold 6 to 11 seeds
            // as the body widens.
            float phi = 2 * kPi * (static_cast<float>(i) + 0.5f * static_cast<float>(row % 2)) / static_cast<float>(count);
            MeshData seed = MeshGen::Sphere(0.022f, 5, 3);
            MeshOps::Scale(seed, {1, 1.5f, 1});
            // The 0.99 pulls each seed slightly inwards, so it sits in the skin instead of on it.
            MeshOps::Translate(seed, Vec3{std::sin(phi) * p.x, p.y, std::cos(phi) * p.x} * 0.99f);
            MeshOps::Append(seeds, seed);
        }
    }
    m.Add(MakePart("seeds", std::move(seeds), {1, 0.85f, 0.35f}, "fruit"));
    MeshData crown = MeshGen::Extrude(MeshGen::StarOutline(7, 0.38f, 0.12f), 0.03f);
    // Lays the star flat, facing up, at the shoulders. The droop below relies on this, since it
    // uses the distance from the y axis.
    MeshOps::Transform(crown, Mat4::TRS({0, 0.5f, 0}, Quat::Euler(90, 0, 0), Vec3::One()));
    for (Vec3& p : crown.positions) p.y -= 0.5f * (p.x * p.x + p.z * p.z);  // droop the sepals over the shoulders
    m.Add(MakePart("leaf", std::move(crown), {0.25f, 0.65f, 0.2f}, "leaf"));
    m.Add(MakePart("stem", Stem({0, 0.46f, 0}, {0.03f, 0.62f, 0}, 0.03f), {0.3f, 0.55f, 0.15f}, "fruit"));
}

void Cherry(ProceduralModel& m, Color c) {
    MeshData body = MeshGen::Lathe(Profile(18, [](float th) {
        float s = std::sin(th), r = 0.47f * std::cos(th) * (1 + 0.04f * s);
        return Vec2{r, 0.44f * s - (s > 0 ? Dimple(r, 0.08f, 0.09f) : 0.0f)};
    }), 24, 90);
    Shade(body, 0.3f, 0.0f);
    AddBody(m, std::move(body), c);
    // The dip brings the top pole to 0.44 - 0.08 = 0.36; the stem starts 0.02 below that.
    AddStemAndLeaf(m, {0, 0.34f, 0}, {0.14f, 0.85f, 0}, 0.022f, {0.4f, 0.5f, 0.15f}, 0.3f, -70);
}

void Grape(ProceduralModel& m, Color c) {
    MeshData body;
    // A count of 1 with ring radius 0 places a single grape on the axis.
    auto addRing = [&](int count, float ringRadius, float y, float offsetDeg, float r) {
        for (int i = 0; i < count; ++i) {
            float a = (offsetDeg + 360.0f * static_cast<float>(i) / static_cast<float>(count)) * Mathf::Deg2Rad;
            MeshData g = MeshGen::Sphere(r, 10, 7);
            MeshOps::Translate(g, {std::sin(a) * ringRadius, y, std::cos(a) * ringRadius});
            MeshOps::Append(body, g);
        }
    };
    addRing(1, 0, 0.28f, 0, 0.17f);
    addRing(5, 0.27f, 0.2f, 0, 0.17f);
    // The 36 degree offset is half the 72 degree spacing, so these grapes sit in the gaps of the
    // ring above.
    addRing(5, 0.29f, -0.02f, 36, 0.17f);
    addRing(3, 0.16f, -0.22f, 0, 0.16f);
    addRing(1, 0, -0.36f, 0, 0.14f);
    // Shaded after merging, so the gradient runs over the whole bunch and not over single grapes.
    Shade(body, 0.3f, 0.0f);
    AddBody(m, std::move(body), c);
    AddStemAndLeaf(m, {0, 0.4f, 0}, {0.06f, 0.62f, 0}, 0.03f, {0.4f, 0.45f, 0.15f}, 0.32f, -60);
}

void Kiwi(ProceduralModel& m, Color c) {
    const float cutY = 0.22f;
    // Latitude at which the body reaches the cut height: asin(0.22 / 0.46) is about 28.6 degrees,
    // giving a cut radius near 0.439. The last profile point lands there, so the open edge meets
    // the flesh disc.
    const float cutTheta = std::asin(cutY / 0.46f);
    const float cutR = 0.5f * std::cos(cutTheta);
    std::vector<Vec2> prof;
    for (int k = 0; k <= 14; ++k) {
        float th = -kPi * 0.5f + (cutTheta + kPi * 0.5f) * static_cast<float>(k) / 14.0f;
        prof.push_back({k == 0 ? 0 : 0.5f * std::cos(th), 0.46f * std::sin(th)});
    }
    MeshData body = MeshGen::Lathe(prof, 24, 90);
    Shade(body, 0.2f, 0.2f);
    // The cut face: cream core, green flesh, a ring of dark seeds.
    MeshData flesh = MeshGen::Lathe({{cutR, cutY}, {cutR * 0.92f, cutY}, {cutR * 0.3f, cutY}, {cutR * 0.2f, cutY}, {0, cutY}}, 24);
    flesh.colors.resize(flesh.positions.size());
    for (size_t i = 0; i < flesh.positions.size(); ++i) {
        float r = std::sqrt(flesh.positions[i].x * flesh.positions[i].x + flesh.positions[i].z * flesh.positions[i].z) / cutR;
        Color green{0.55f, 0.8f, 0.2f}, cream{0.97f, 0.95f, 0.78f}, rim{0.72f, 0.88f, 0.4f};
        flesh.colors[i] = r < 0.25f ? cream : (r > 0.95f ? rim : green);
    }
    MeshData seeds;
    for (int i = 0; i < 16; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / 16.0f;
        // Alternates between two radii so the seeds form a loose ring.
        float rr = cutR * (i % 2 ? 0.4f : 0.48f);
        MeshData s = MeshGen::Sphere(0.02f, 6, 4);
        MeshOps::Scale(s, {1.6f, 0.5f, 1});
        // The added 90 degrees turn the seed's long x axis along the radius, so seeds point at the
        // core.
        MeshOps::Transform(s, Mat4::TRS({std::sin(a) * rr, cutY, std::cos(a) * rr}, Quat::Euler(0, a * Mathf::Rad2Deg + 90, 0), Vec3::One()));
        MeshOps::Append(seeds, s);
    }
    MeshData nub = MeshGen::Sphere(0.05f, 8, 6);
    MeshOps::Translate(nub, {0, -0.45f, 0});
    // Tip the cut face towards the camera, which looks along +z.
    Mat4 tilt = Mat4::TRS({}, Quat::Euler(-55, 0, 0), Vec3::One());
    // The pieces become separate parts without a common parent, so they need the same tilt here to
    // stay together.
    for (MeshData* mesh : {&body, &flesh, &seeds, &nub}) MeshOps::Transform(*mesh, tilt);
    AddBody(m, std::move(body), c);
    m.Add(MakePart("flesh", std::move(flesh), Color::White(), "fruit"));
    m.Add(MakePart("seeds", std::move(seeds), {0.1f, 0.08f, 0.05f}, "fruit"));
    m.Add(MakePart("stem", std::move(nub), kStemBrown, "fruit"));
}

void Watermelon(ProceduralModel& m, Color c) {
    MeshData body = MeshGen::Sphere(0.5f, 40, 20);
    MeshOps::Scale(body, {1.1f, 0.94f, 0.94f});
    body.colors.resize(body.positions.size());
    for (size_t i = 0; i < body.positions.size(); ++i) {
        Vec3 p = body.positions[i];
        // Angle around the long x axis, so the stripes run from end to end.
        float phi = std::atan2(p.y, p.z);
        // Nine stripes; a whole number is needed for the pattern to meet where the angle wraps.
        // The inner sine makes them waver along x.
        float s = std::sin(9 * phi + 0.7f * std::sin(p.x * 14));
        // Dark at 0.5, light at 1, with a short ramp between: s = 0.1 gives 0.75.
        float v = s > 0.2f ? 0.5f : (s > 0 ? 0.5f + 0.5f * (0.2f - s) / 0.2f : 1.0f);
        body.colors[i] = {v, v, v, 1};
    }
    // Lightens the base colour, since the stripes multiply it down. Shade is not used here because
    // it would overwrite them.
    AddBody(m, std::move(body), Color::Lerp(c, Color::White(), 0.25f));
    m.Add(MakePart("stem", Stem({0.52f, 0, 0}, {0.62f, 0.06f, 0}, 0.025f), kStemBrown, "fruit"));
}

void Blueberry(ProceduralModel& m, Color c) {
    MeshData body = MeshGen::Lathe(Profile(18, [](float th) {
        float s = std::sin(th), r = 0.5f * std::cos(th);
        return Vec2{r, 0.46f * s - (s > 0 ? Dimple(r, 0.06f, 0.1f) : 0.0f)};
    }), 24, 90);
    Shade(body, 0.3f, 0.0f);
    AddBody(m, std::move(body), c);
    MeshData crown = MeshGen::Extrude(MeshGen::StarOutline(5, 0.18f, 0.08f), 0.05f);
    // Laid flat at 0.45 with half its thickness of 0.05 below, the crown's points rest on the skin
    // around the dip, whose pole is at 0.40.
    MeshOps::Transform(crown, Mat4::TRS({0, 0.45f, 0}, Quat::Euler(90, 0, 0), Vec3::One()));
    m.Add(MakePart("stem", std::move(crown), {0.18f, 0.18f, 0.38f}, "fruit"));
}
}  // namespace

ProceduralModel BuildFruit(std::string_view name) {
    ProceduralModel m;
    m.name = "fruit/" + std::string(name);
    const BallKind* kind = FindFruit(name);
    // An unknown name gives a model with a name but no parts, so callers can check for that.
    if (!kind) return m;
    Color c = kind->color;
    // The names must match those FindFruit knows. A kind added there without a branch here also
    // comes back without parts.
    if (name == "apple") Apple(m, c);
    else if (name == "orange") Citrus(m, c, 0.5f, 0.47f, 0.0f, false);
    else if (name == "lemon") Citrus(m, c, 0.42f, 0.52f, 0.09f, true);
    else if (name == "lime") Citrus(m, c, 0.46f, 0.47f, 0.04f, true);
    else if (name == "strawberry") Strawberry(m, c);
    else if (name == "cherry") Cherry(m, c);
    else if (name == "grape") Grape(m, c);
    else if (name == "kiwi") Kiwi(m, c);
    else if (name == "watermelon") Watermelon(m, c);
    else if (name == "blueberry") Blueberry(m, c);
    return m;
}

}  // namespace BallKinds
