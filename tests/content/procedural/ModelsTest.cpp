/*
 * Checks the generated 3D models: their part trees, their meshes, the parts found by name, and the
 * balls' bodies, colours and icons. Models come either by name from a ProceduralLibrary or
 * straight from the ObjectModels and BallKinds builders, and are then measured with the mesh
 * helpers. The expected values are mostly limits rather than exact shapes, so a model can be
 * restyled as long as it keeps its part names, parent links and rough size.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "content/procedural/BallKinds.h"
#include "content/procedural/MeshChecks.h"
#include "content/procedural/MeshGen.h"
#include "content/procedural/MeshOps.h"
#include "content/procedural/ObjectModels.h"
#include "content/procedural/ProceduralLibrary.h"

namespace {
std::vector<std::string> ModelNames() {
    std::vector<std::string> out;
    // rfind with start position 0 can match only at the very beginning, so each test is a plain
    // "starts with". Library names under other prefixes are left out.
    for (const std::string& n : ProceduralLibrary().Names())
        if (n.rfind("fruit/", 0) == 0 || n.rfind("primitive/", 0) == 0 || n.rfind("object/", 0) == 0) out.push_back(n);
    return out;
}

TEST(ProceduralModels, EveryModelIsAWellFormedPartTreeOfClosedOutwardMeshes) {
    ProceduralLibrary lib;
    for (const std::string& name : ModelNames()) {
        SCOPED_TRACE(name);
        const ProceduralModel* m = lib.Model(name);
        ASSERT_NE(m, nullptr);
        std::set<std::string> seen;
        bool anyMesh = false;
        for (size_t i = 0; i < m->parts.size(); ++i) {
            const ModelPart& p = m->parts[i];
            EXPECT_FALSE(p.name.empty());
            EXPECT_TRUE(seen.insert(p.name).second) << "duplicate part " << p.name;
            // A parent's index must be smaller than its child's, so one forward pass can combine
            // transforms and no cycle is possible. It also forces part 0 to have a negative
            // parent, which makes it a root.
            EXPECT_LT(p.parent, static_cast<int>(i)) << p.name << ": parents come before children";
            EXPECT_FALSE(p.material.empty());
            // A part may have no mesh and serve only as a pivot. anyMesh makes sure that a model
            // does not consist of such parts alone.
            if (p.mesh.positions.empty()) continue;
            anyMesh = true;
            EXPECT_TRUE(MeshIsConsistent(p.mesh)) << p.name;
        }
        EXPECT_TRUE(anyMesh);
        // Closedness and volume are judged on the flattened model, with the parts merged. The
        // signed volume is positive when the triangles face outward and turns negative if the
        // whole surface is inside out.
        MeshData all = m->Flatten();
        EXPECT_TRUE(MeshIsClosed(all));
        EXPECT_GT(EnclosedVolume(all), 0);
    }
}

TEST(ProceduralModels, ObjectsHaveThePartsTheGameMovesSeparately) {
    struct Case {
        const char* model;
        std::vector<const char*> parts;
    };
    const Case cases[] = {
        {"object/spring", {"point", "base", "pad", "rim", "cross", "spike", "jump"}},
        {"object/spring_array", {"point0", "body0", "point1", "body1", "point2", "body2"}},
        {"object/basket", {"point", "body"}},
        {"object/finish", {"cup", "point", "meter", "arrow", "star0", "star1", "star2"}},
        {"object/bar", {"bar", "stripes", "hub"}},
        {"object/wall", {"segment0", "segment1", "segment2"}},
        {"object/mover", {"m1"}},
        {"object/gates", {"g1", "g2"}},
        {"object/gem", {"gem"}},
        {"object/blender", {"top", "bottom", "glass", "juice"}},
        {"object/cocktail_glass", {"glass", "juice"}},
        {"object/chest", {"base", "lid"}},
    };
    ProceduralLibrary lib;
    for (const Case& c : cases) {
        const ProceduralModel* m = lib.Model(c.model);
        ASSERT_NE(m, nullptr) << c.model;
        // Parts are looked up by name, so extra parts pass and a renamed one fails here.
        for (const char* part : c.parts) EXPECT_NE(m->Find(part), nullptr) << c.model << " lacks " << part;
    }
    // The landing node sits in the cup, so lowering the cup carries the balls.
    const ProceduralModel* finish = lib.Model("object/finish");
    EXPECT_EQ(finish->parts[static_cast<size_t>(finish->IndexOf("point"))].parent, finish->IndexOf("cup"));
    // The finish stars read left to right.
    EXPECT_LT(finish->Find("star0")->localPosition.x, finish->Find("star1")->localPosition.x);
    EXPECT_LT(finish->Find("star1")->localPosition.x, finish->Find("star2")->localPosition.x);
}

TEST(ProceduralModels, SpringSpikesHideUnderThePadAndReachTheLandingSpotWhenFlipped) {
    ProceduralModel spring = ObjectModels::Spring();
    int point = spring.IndexOf("point"), base = spring.IndexOf("base"), spike = spring.IndexOf("spike");
    // The lambda below multiplies exactly two transforms, base then spike. A part inserted between
    // them, or a different parent, would make its result meaningless, so the chain is asserted
    // first.
    ASSERT_EQ(spring.parts[static_cast<size_t>(base)].parent, point);
    ASSERT_EQ(spring.parts[static_cast<size_t>(spike)].parent, base);
    // Returns the highest y of the spikes in the frame of "point", whose own transform is left
    // out. The flip angle replaces the base's stored rotation, while its position is kept. The
    // mesh is copied before it is transformed, so the second call starts from the unmoved model.
    auto spikeTopInPointSpace = [&](float flipDeg) {
        ModelPart& b = spring.parts[static_cast<size_t>(base)];
        const ModelPart& s = spring.parts[static_cast<size_t>(spike)];
        Mat4 m = Mat4::TRS(b.localPosition, Quat::Euler(0, 0, flipDeg), Vec3::One()) *
                 Mat4::TRS(s.localPosition, s.localRotation, s.localScale);
        MeshData mesh = s.mesh;
        MeshOps::Transform(mesh, m);
        return MeshOps::ComputeBounds(mesh).max.y;
    };
    EXPECT_LT(spikeTopInPointSpace(0), 0);     // upright: below the landing spot
    // A half turn about z negates x and y in the base's frame, so the vertex that ends up highest
    // is the one that was lowest before the flip.
    EXPECT_GT(spikeTopInPointSpace(-180), 0);  // flipped: through it
}

TEST(BallKinds, EnoughKindsEachDistinctInColourWithABodyOfUnitSize) {
    for (const auto* kinds : {&BallKinds::Fruits(), &BallKinds::Primitives()}) {
        for (size_t i = 0; i < kinds->size(); ++i)
            for (size_t j = i + 1; j < kinds->size(); ++j) {
                Color a = (*kinds)[i].color, b = (*kinds)[j].color;
                float d = std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
                EXPECT_GT(d, 0.25f) << (*kinds)[i].name << " vs " << (*kinds)[j].name;
            }
    }
    EXPECT_GE(BallKinds::Fruits().size(), 8u);
    EXPECT_GE(BallKinds::Primitives().size(), 6u);
    for (const BallKind& k : BallKinds::Fruits()) {
        SCOPED_TRACE(k.name);
        ProceduralModel m = BallKinds::BuildFruit(k.name);
        const ModelPart* body = m.Find("body");
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(m.Find("stem") || m.Find("leaf"));
        MeshOps::Bounds b = MeshOps::ComputeBounds(body->mesh);
        // Only the body is measured, by its longest side. A stem or leaf sticking out does not
        // count towards the size.
        float size = std::max(b.Size().x, std::max(b.Size().y, b.Size().z));
        EXPECT_GT(size, 0.85f);
        EXPECT_LT(size, 1.25f);
        EXPECT_FALSE(k.gradient.Evaluate(0) == k.gradient.Evaluate(1));
    }
    for (const BallKind& k : BallKinds::Primitives()) EXPECT_NE(BallKinds::BuildPrimitive(k.name).Find("body"), nullptr);
}

TEST(BallKinds, IconsAreOpaqueShapesOnClearCorners) {
    std::vector<SpriteData> icons;
    for (const BallKind& k : BallKinds::Fruits()) icons.push_back(BallKinds::BuildFruitIcon(k.name, 64));
    for (const BallKind& k : BallKinds::Primitives()) icons.push_back(BallKinds::BuildPrimitiveIcon(k.name, 64));
    for (const SpriteData& icon : icons) {
        ASSERT_EQ(icon.image.width, 64);
        // With 64 pixels across the range -1 to 1, the outermost pixel centres lie at 0.984 from
        // the middle, so these points fall in the corner pixels.
        for (Vec2 corner : {Vec2{-0.98f, -0.98f}, Vec2{0.98f, 0.98f}, Vec2{-0.98f, 0.98f}, Vec2{0.98f, -0.98f}})
            EXPECT_EQ(SpriteRaster::AlphaAt(icon.image, corner), 0);
        int opaque = 0;
        // Pixels are four bytes with alpha last, hence the start at 3 and the step of 4. Only a
        // full 255 counts, so softened edge pixels do not help to reach the required quarter, 1024
        // of 4096.
        for (size_t i = 3; i < icon.image.rgba.size(); i += 4) opaque += icon.image.rgba[i] == 255;
        EXPECT_GT(opaque, 64 * 64 / 4);
    }
    // An unknown kind yields an empty image.
    EXPECT_TRUE(BallKinds::BuildFruitIcon("banana").image.rgba.empty());
}
}  // namespace

TEST(ProceduralModels, ABarOfAnyLengthHasABoundedCountOfStripes) {
    // Stepping x by 0.08 stops moving it past a few million: the stripes are counted instead.
    const size_t perRing = MeshGen::Cylinder(0.027f, 0.03f, 20).positions.size();
    // Vertices of one stripe, taken from the generator itself. Dividing a mesh's vertex count by
    // this gives its number of stripes, so this call must use the same arguments as the bar's
    // stripes.
    const struct {
        float length;
        size_t stripes;
    } cases[] = {{0.5f, 5}, {0.7f, 8}, {0.1f, 0}, {1e7f, 128}, {-1, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    // At length 1e7 about 125 million steps of 0.08 would fit, yet 128 stripes is the ceiling. Too
    // short, negative and NaN lengths all give none.
    for (const auto& c : cases) {
        const auto bar = ObjectModels::RotatingBar(c.length);
        const ModelPart* stripes = bar.Find("stripes");
        // The part has to exist even when there are no stripes; its mesh is then empty.
        ASSERT_NE(stripes, nullptr) << c.length;
        EXPECT_EQ(stripes->mesh.positions.size(), c.stripes * perRing) << c.length;
    }
}
