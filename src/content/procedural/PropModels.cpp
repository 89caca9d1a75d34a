// Obstacles, the gem and the props the interface shows in 3D: blender,
// cocktail glass and chest.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/Mathf.h"
#include "content/procedural/MeshGen.h"
#include "content/procedural/MeshOps.h"
#include "content/procedural/ObjectModels.h"

namespace ObjectModels {
namespace {
// White leaves a mesh's vertex colours unchanged, because a part's colour multiplies them; parts
// painted in several colours need it.
const Color kWhite = Color::White();
const Color kGlass{0.85f, 0.95f, 1.0f, 0.35f};
const Color kGold{1.0f, 0.78f, 0.2f};
constexpr float kStripeStep = 0.08f;
constexpr int kMaxStripes = 128;

MeshData Painted(MeshData m, Color c) {
    MeshOps::Paint(m, c);
    return m;
}

// A band that wraps a box-shaped block, a little proud of its faces.
MeshData Band(Vec3 blockSize, float height) {
    // The extra 0.006 is split between opposite sides, so the band stands out by 0.003 on each: a
    // block 0.18 wide gets a band 0.186 wide.
    return MeshGen::Box({blockSize.x + 0.006f, height, blockSize.z + 0.006f}, 0.005f, 2);
}
}  // namespace

ProceduralModel RotatingBar(float length) {
    ProceduralModel m;
    m.name = "object/bar";
    const float radius = 0.025f;
    MeshData bar = MeshGen::Capsule(radius, length, 20, 5);
    MeshOps::Transform(bar, Mat4::TRS({}, Quat::Euler(0, 0, 90), Vec3::One()));
    int root = m.Add(ModelPart::Make("bar", std::move(bar), kWhite, "stopper"));
    // Stripes every 0.08 from 0.04 inside one end to 0.02 short of the
    // other. Counted, not stepped by a float: a long bar's step would stop
    // moving x. Levels keep bars at most 10 long (about 124 stripes).
    MeshData stripes;
    // Half the straight section without the rounded ends, where a ring would stand clear of the
    // narrowing surface. Length 0.5 gives half = 0.225, first = -0.185 and span = 0.39.
    const float half = length * 0.5f - radius;
    const float first = -half + 0.04f, span = (half - 0.02f) - first;
    // A span of 0.39 makes 4.875 steps, rounded up to 5 stripes from x = -0.185 to 0.135. Bars of
    // about 0.11 or shorter have no span and get an empty stripe mesh. The cap comes before the
    // cast, so a huge length can't overflow the int.
    const int count = span > 0 ? int(std::ceil(std::min(span / kStripeStep, float(kMaxStripes)))) : 0;
    for (int i = 0; i < count; ++i) {
        MeshData ring = MeshGen::Cylinder(radius * 1.08f, 0.03f, 20);
        const float x = first + kStripeStep * float(i);
        MeshOps::Transform(ring, Mat4::TRS({x, 0, 0}, Quat::Euler(0, 0, 90), Vec3::One()));
        MeshOps::Append(stripes, ring);
    }
    m.Add(ModelPart::Make("stripes", std::move(stripes), kWhite, "stopperStripe", {}, Quat::Identity(), root));
    MeshData hub = MeshGen::Cylinder(0.04f, 0.07f, 24);
    // Turned about x, so the hub's axis runs along z, across the bar, and sticks out 0.01 beyond
    // it on both sides.
    MeshOps::Transform(hub, Mat4::TRS({}, Quat::Euler(90, 0, 0), Vec3::One()));
    m.Add(ModelPart::Make("hub", std::move(hub), kWhite, "stopperStripe", {}, Quat::Identity(), root));
    return m;
}

ProceduralModel Wall(int segments) {
    ProceduralModel m;
    m.name = "object/wall";
    const Vec3 size{0.24f, 0.3f, 0.06f};
    for (int i = 0; i < segments; ++i) {
        std::string n = std::to_string(i);
        MeshData block = MeshGen::Box(size, 0.02f, 3);
        // Raises the block by half its height so the pivot sits at its foot. With the pivot at
        // -0.33 the block reaches up to y = -0.03.
        MeshOps::Translate(block, {0, size.y * 0.5f, 0});
        int seg = m.Add(ModelPart::Make("segment" + n, std::move(block), kWhite, "stopper",
                                        {0.25f * static_cast<float>(i) - 0.25f, -0.33f, 0}));
        m.Add(ModelPart::Make("stripe" + n, Band(size, 0.05f), kWhite, "stopperStripe", {0, 0.24f, 0},
                              Quat::Identity(), seg));
    }
    return m;
}

ProceduralModel Mover() {
    ProceduralModel m;
    m.name = "object/mover";
    const Vec3 size{0.18f, 0.18f, 0.18f};
    int block = m.Add(ModelPart::Make("m1", MeshGen::Box(size, 0.03f, 3), kWhite, "stopper"));
    m.Add(ModelPart::Make("stripe", Band(size, 0.05f), kWhite, "stopperStripe", {}, Quat::Identity(), block));
    return m;
}

ProceduralModel Gates() {
    ProceduralModel m;
    m.name = "object/gates";
    // A hair narrower than 0.24, so closed leaves meet without coinciding faces.
    const Vec3 size{0.236f, 0.3f, 0.05f};
    for (int i = 0; i < 2; ++i) {
        std::string n = i == 0 ? "g1" : "g2";
        // Pivots are at the leaf centres, so the inner edges lie at 0.12 - 0.118 = 0.002 and its
        // mirror, a gap of 0.004.
        float x = i == 0 ? 0.12f : -0.12f;
        int leaf = m.Add(ModelPart::Make(n, MeshGen::Box(size, 0.02f, 3), kWhite, "stopper", {x, 0.3f, 0}));
        m.Add(ModelPart::Make(n + "_stripe", Band(size, 0.05f), kWhite, "stopperStripe", {0, 0.08f, 0},
                              Quat::Identity(), leaf));
    }
    return m;
}

ProceduralModel Gem() {
    ProceduralModel m;
    m.name = "object/gem";
    MeshData gem = MeshGen::Lathe({{0, -0.06f}, {0.06f, 0}, {0.06f, 0.008f}, {0.036f, 0.03f}, {0, 0.03f}}, 8, 10);
    MeshOps::Facet(gem);
    // Alternate facets a shade darker so the cut reads under flat light.
    gem.colors.resize(gem.positions.size());
    // Walks whole triangles, so it relies on Facet leaving three unshared vertices in a row for
    // each one. Triangle 0 keeps 1.0, triangle 1 gets 0.85, and the part's colour is multiplied on
    // top.
    for (size_t t = 0; t < gem.positions.size(); t += 3) {
        float v = (t / 3) % 2 ? 0.85f : 1.0f;
        for (size_t k = 0; k < 3; ++k) gem.colors[t + k] = {v, v, v, 1};
    }
    m.Add(ModelPart::Make("gem", std::move(gem), {0.25f, 0.85f, 1.0f}, "gem"));
    return m;
}

ProceduralModel Blender() {
    ProceduralModel m;
    m.name = "object/blender";
    // Base, jar, juice and lid all add this offset, which keeps them on one vertical axis; change
    // it here, not in one part.
    const Vec3 axis{0, 0, 0.0861f};
    MeshData base = MeshGen::Lathe({{0, 0}, {0.15f, 0}, {0.155f, 0.02f}, {0.13f, 0.19f}, {0.12f, 0.2f}, {0, 0.2f}}, 40, 35);
    MeshOps::Paint(base, {0.28f, 0.3f, 0.36f});
    for (int i = 0; i < 3; ++i) {
        MeshData button = Painted(MeshGen::Sphere(0.014f, 10, 6),
                                  i == 1 ? Color{0.95f, 0.35f, 0.3f} : Color{0.85f, 0.88f, 0.9f});
        MeshOps::Translate(button, {0.04f * static_cast<float>(i - 1), 0.1f, -0.14f});
        MeshOps::Append(base, button);
    }
    m.Add(ModelPart::Make("bottom", std::move(base), kWhite, "plain", axis));
    // The profile climbs the outside and comes back down the inside, giving the jar a wall and a
    // floor from y = 0.2 to 0.25.
    MeshData jar = MeshGen::Lathe({{0, 0.2f}, {0.11f, 0.2f}, {0.125f, 0.62f}, {0.115f, 0.62f}, {0.1f, 0.25f}, {0, 0.25f}}, 40, 35);
    m.Add(ModelPart::Make("glass", std::move(jar), kGlass, "glass", axis));
    // Kept about 0.002 off the jar's floor and inner wall, so the surfaces don't coincide and
    // flicker.
    MeshData juice = MeshGen::Lathe({{0, 0.252f}, {0.098f, 0.252f}, {0.112f, 0.6f}, {0, 0.6f}}, 40, 35);
    m.Add(ModelPart::Make("juice", std::move(juice), kWhite, "juice", axis));
    MeshData lid = MeshGen::Lathe({{0, -0.015f}, {0.13f, -0.015f}, {0.132f, 0.01f}, {0.11f, 0.02f}, {0, 0.02f}}, 40, 35);
    MeshData knob = MeshGen::Sphere(0.025f, 14, 8);
    MeshOps::Translate(knob, {0, 0.035f, 0});
    MeshOps::Append(lid, knob);
    // The mesh has its underside at -0.015, so a pivot at 0.635 rests the lid on the jar's rim at
    // 0.62.
    m.Add(ModelPart::Make("top", std::move(lid), {0.28f, 0.3f, 0.36f}, "plain", axis + Vec3{0, 0.635f, 0}));
    return m;
}

ProceduralModel CocktailGlass() {
    ProceduralModel m;
    m.name = "object/cocktail_glass";
    MeshData glass = MeshGen::Lathe({{0, 0},
                                     {0.11f, 0},
                                     {0.11f, 0.012f},
                                     {0.02f, 0.025f},
                                     {0.016f, 0.14f},
                                     {0.06f, 0.17f},
                                     {0.13f, 0.26f},
                                     {0.15f, 0.38f},
                                     {0.145f, 0.45f},
                                     {0.137f, 0.45f},
                                     {0.141f, 0.38f},
                                     {0.121f, 0.265f},
                                     {0.052f, 0.185f},
                                     {0, 0.178f}},
                                    40, 35);
    m.Add(ModelPart::Make("glass", std::move(glass), kGlass, "glass"));
    MeshData juice = MeshGen::Lathe(
        {{0, 0.183f}, {0.05f, 0.19f}, {0.118f, 0.268f}, {0.136f, 0.38f}, {0.134f, 0.42f}, {0, 0.42f}}, 40, 35);
    m.Add(ModelPart::Make("juice", std::move(juice), kWhite, "juice"));
    MeshData straw = MeshGen::Tube({{0.02f, 0.22f, 0.02f}, {0.07f, 0.45f, 0.02f}, {0.1f, 0.56f, 0.02f}, {0.16f, 0.6f, 0.02f}},
                                   0.009f, 10);
    straw.colors.resize(straw.positions.size());
    for (size_t i = 0; i < straw.positions.size(); ++i) {
        // Bands 0.03 tall alternate by height: y = 0.25 gives 8.33, remainder 0.33, white; y =
        // 0.28 gives 9.33, remainder 1.33, red. It needs y positive, as fmod keeps the sign.
        bool stripe = std::fmod(straw.positions[i].y / 0.03f, 2.0f) < 1;
        straw.colors[i] = stripe ? Color::White() : Color{1, 0.3f, 0.4f};
    }
    m.Add(ModelPart::Make("straw", std::move(straw), kWhite, "plain"));
    // An orange wheel hooked on the rim: peel ring, pale pith, segments.
    MeshData slice = MeshGen::Lathe({{0, -0.006f}, {0.07f, -0.006f}, {0.07f, 0.006f}, {0, 0.006f}}, 32, 40);
    slice.colors.resize(slice.positions.size());
    for (size_t i = 0; i < slice.positions.size(); ++i) {
        Vec3 p = slice.positions[i];
        float r = std::sqrt(p.x * p.x + p.z * p.z);
        slice.colors[i] = r > 0.062f ? Color{1, 0.55f, 0.05f} : Color{1, 0.75f, 0.3f};
    }
    m.Add(ModelPart::Make("garnish", std::move(slice), kWhite, "plain", {-0.13f, 0.44f, -0.03f}, Quat::Euler(90, 0, 0)));
    return m;
}

ProceduralModel Chest() {
    ProceduralModel m;
    m.name = "object/chest";
    const Color wood{0.62f, 0.36f, 0.16f};
    MeshData base = Painted(MeshGen::Box({0.5f, 0.28f, 0.32f}, 0.02f, 2), wood);
    for (float x : {-0.17f, 0.17f}) {
        MeshData band = Painted(MeshGen::Box({0.05f, 0.285f, 0.325f}, 0.01f, 2), kGold);
        MeshOps::Translate(band, {x, 0, 0});
        MeshOps::Append(base, band);
    }
    // Shifted after the bands are appended, so both rise together and the wooden box stands on y =
    // 0.
    MeshOps::Translate(base, {0, 0.14f, 0});
    m.Add(ModelPart::Make("base", std::move(base), kWhite, "plain"));
    // The lid turns about its back edge, at the top of the base.
    MeshData lid = Painted(MeshGen::Box({0.5f, 0.12f, 0.32f}, 0.05f, 3), wood);
    for (float x : {-0.17f, 0.17f}) {
        MeshData band = Painted(MeshGen::Box({0.05f, 0.125f, 0.325f}, 0.03f, 2), kGold);
        MeshOps::Translate(band, {x, 0, 0});
        MeshOps::Append(lid, band);
    }
    // Moves the lid's back bottom edge to the origin, which makes it the hinge. The pivot at (0,
    // 0.28, 0.16) then sets that edge on the base's, and the lid covers z from -0.16 to 0.16.
    MeshOps::Translate(lid, {0, 0.06f, -0.16f});
    m.Add(ModelPart::Make("lid", std::move(lid), kWhite, "plain", {0, 0.28f, 0.16f}));
    // Spans y from 0.23 to 0.31, across the seam. It has no parent, so it stays put when the lid
    // turns.
    m.Add(ModelPart::Make("lock", MeshGen::Box({0.07f, 0.08f, 0.02f}, 0.01f, 2), kGold, "plain", {0, 0.27f, -0.17f}));
    return m;
}

// Each name here has a branch in Build; change both together, or a listed name yields an empty
// model.
std::vector<std::string> Names() {
    return {"spring", "spring_array", "basket", "finish", "bar", "bar_long", "wall", "mover",
            "gates",  "gem",          "blender", "cocktail_glass", "chest"};
}

// An unknown name is no error: it returns a model that carries the requested name but has no
// parts.
ProceduralModel Build(std::string_view name) {
    if (name == "spring") return Spring();
    if (name == "spring_array") return SpringArray(3);
    if (name == "basket") return Basket();
    if (name == "finish") return Finish();
    if (name == "bar") return RotatingBar(0.5f);
    if (name == "bar_long") {
        // RotatingBar gives its model the same name for any length, so the long variant must
        // overwrite it.
        ProceduralModel m = RotatingBar(0.9f);
        m.name = "object/bar_long";
        return m;
    }
    if (name == "wall") return Wall(3);
    if (name == "mover") return Mover();
    if (name == "gates") return Gates();
    if (name == "gem") return Gem();
    if (name == "blender") return Blender();
    if (name == "cocktail_glass") return CocktailGlass();
    if (name == "chest") return Chest();
    ProceduralModel none;
    none.name = "object/" + std::string(name);
    return none;
}

}  // namespace ObjectModels
