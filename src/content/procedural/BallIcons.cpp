// Flat icons of the ball kinds: a dark outline, a shaded body, a highlight
// and the leaf, stem or cut that tells the kind at a glance.
#include <cmath>

#include "common/Mathf.h"
#include "content/procedural/BallKinds.h"
#include "content/procedural/Sdf2D.h"

namespace BallKinds {
namespace {
using Sdf::Shape;
using V = Vec2;

const Color kLeaf{0.35f, 0.75f, 0.25f}, kLeafDark{0.15f, 0.4f, 0.1f};
const Color kStem{0.45f, 0.28f, 0.12f};

Color Lighter(Color c, float t) { return Color::Lerp(c, Color::White(), t); }
Color Darker(Color c, float t) { return Color::Lerp(c, Color::Black(), t); }

// A shape returns the distance to its edge, negative inside, so subtracting `by` moves the edge
// outwards by that much. The outlines are made this way, as a larger dark copy under the shape.
Shape Grow(Shape s, float by) {
    return [s = std::move(s), by](V p) { return s(p) - by; };
}

// Outline, shaded body and highlight of one body shape.
void Body(std::vector<SpriteLayer>& layers, const Shape& body, Color c, V shine = {-0.3f, 0.25f}) {
    // Layers are painted in the order they are pushed, so the outline has to go in first; only its
    // outer 0.06 stays visible around the body.
    layers.push_back(SpriteLayer::Fill(Grow(body, 0.06f), Darker(c, 0.55f)));
    layers.push_back(SpriteLayer::Gradient(body, Lighter(c, 0.2f), Darker(c, 0.2f)));
    Shape highlight = [body, shine](V p) {
        // Adding 0.05 to the body's distance shrinks it, so the intersection keeps the highlight
        // at least 0.05 inside the edge even when the ellipse is larger than the body.
        return Sdf::Intersect(Sdf::Ellipse(Sdf::Rotate(p, shine, 35), shine, {0.14f, 0.24f}), body(p) + 0.05f);
    };
    layers.push_back(SpriteLayer::Fill(highlight, {1, 1, 1, 0.45f}));
}

void Leaf(std::vector<SpriteLayer>& layers, V a, V b, float width) {
    Shape leaf = [a, b, width](V p) { return Sdf::Lens(p, a, b, width); };
    layers.push_back(SpriteLayer::Fill(Grow(leaf, 0.05f), kLeafDark));
    layers.push_back(SpriteLayer::Gradient(leaf, Lighter(kLeaf, 0.15f), kLeaf));
    // The vein runs from the base a and stops 80% of the way to the tip b, short of the point
    // where the leaf narrows to nothing.
    Shape vein = [a, b](V p) { return Sdf::Segment(p, a, V::Lerp(a, b, 0.8f), 0.015f); };
    layers.push_back(SpriteLayer::Fill(vein, {0.2f, 0.5f, 0.12f, 0.7f}));
}

// A rounded line from a to b with radius r. Callers choose whether it goes in before the body,
// which then hides its foot, or after it, to lie on top.
void Stem(std::vector<SpriteLayer>& layers, V a, V b, float r, Color c = kStem) {
    Shape stem = [a, b, r](V p) { return Sdf::Segment(p, a, b, r); };
    layers.push_back(SpriteLayer::Fill(Grow(stem, 0.04f), Darker(c, 0.5f)));
    layers.push_back(SpriteLayer::Fill(stem, c));
}

// Builds the layers of one fruit, back to front, in coordinates that stay roughly within -1 to 1
// with y pointing up. c is the kind's colour; leaves, seeds and flesh bring their own.
std::vector<SpriteLayer> FruitLayers(std::string_view name, Color c) {
    std::vector<SpriteLayer> L;
    if (name == "apple") {
        // Goes in before the body so that its foot is covered: over the centre the two upper
        // circles meet at about y 0.51, above the stem's start at 0.4.
        Stem(L, {0, 0.4f}, {0.08f, 0.85f}, 0.06f);
        Body(L, [](V p) {
            return Sdf::Union(Sdf::Union(Sdf::Circle(p, {-0.28f, -0.02f}, 0.6f), Sdf::Circle(p, {0.28f, -0.02f}, 0.6f)),
                              Sdf::Circle(p, {0, -0.25f}, 0.6f));
        }, c);
        Leaf(L, {0.1f, 0.62f}, {0.62f, 0.86f}, 0.28f);
    } else if (name == "orange") {
        Body(L, [](V p) { return Sdf::Circle(p, {0, -0.08f}, 0.8f); }, c);
        Leaf(L, {0.05f, 0.68f}, {0.55f, 0.9f}, 0.26f);
        // Pushed last, so this short stub covers the base of the leaf and the top of the circle,
        // which ends at y 0.72.
        Stem(L, {0, 0.66f}, {0, 0.7f}, 0.08f, {0.35f, 0.45f, 0.15f});
    } else if (name == "lemon" || name == "lime") {
        bool lemon = name == "lemon";
        V radii = lemon ? V{0.82f, 0.58f} : V{0.72f, 0.64f};
        float nub = lemon ? 0.13f : 0.09f;
        Body(L, [radii, nub](V p) {
            // The sample point is rotated once about the fruit's centre, so the ellipse and both
            // nubs can be laid out along x and still tilt together. The nubs are centred on the
            // ellipse's tips and stick out by their radius: a lemon reaches 0.82 + 0.13 = 0.95
            // from its centre, a lime 0.81.
            V q = Sdf::Rotate(p, {0, -0.1f}, 25);
            float d = Sdf::Ellipse(q, {0, -0.1f}, radii);
            d = Sdf::Union(d, Sdf::Circle(q, {radii.x, -0.1f}, nub));
            return Sdf::Union(d, Sdf::Circle(q, {-radii.x, -0.1f}, nub));
        }, c);
        Leaf(L, {-0.3f, 0.42f}, {0.25f, 0.85f}, 0.26f);
    } else if (name == "strawberry") {
        Shape body = [](V p) {
            // Taking 0.2 off the distance rounds the triangle's corners and widens it: the top
            // edge moves from 0.3 to 0.5, where the crown sits, and the tip from -0.72 to -0.92.
            return Sdf::Polygon(p, {{-0.62f, 0.3f}, {0.62f, 0.3f}, {0, -0.72f}}) - 0.2f;
        };
        Body(L, body, c);
        Shape seeds = [body](V p) {
            float best = 1e9f;
            for (int row = 0; row < 4; ++row)
                for (int i = -3; i <= 3; ++i) {
                    // Odd rows shift by half the 0.26 spacing to stagger the seeds. The grid is
                    // wider than the fruit on purpose of coverage; the intersection below drops
                    // whatever comes closer than 0.08 to the edge.
                    V s{0.26f * static_cast<float>(i) + (row % 2 ? 0.13f : 0), 0.25f - 0.26f * static_cast<float>(row)};
                    best = Sdf::Union(best, Sdf::Ellipse(p, s, {0.035f, 0.055f}));
                }
            return Sdf::Intersect(best, body(p) + 0.08f);
        };
        L.push_back(SpriteLayer::Fill(seeds, {1, 0.9f, 0.45f}));
        auto pts = Sdf::StarPoints({0, 0}, 6, 0.5f, 0.16f);
        // Stretching y by 1.8 about 0.5 flattens the star to about 0.28 above and below its
        // centre. It also makes the distance grow 1.8 times as fast vertically, so the 0.6 scales
        // it back (1.8 * 0.6 = 1.08) and keeps the grown outline near its intended width there.
        Shape crown = [pts](V p) { return Sdf::Polygon(V{p.x, (p.y - 0.5f) * 1.8f}, pts) * 0.6f; };
        L.push_back(SpriteLayer::Fill(Grow(crown, 0.04f), kLeafDark));
        L.push_back(SpriteLayer::Fill(crown, kLeaf));
        Stem(L, {0, 0.55f}, {0.04f, 0.85f}, 0.05f, {0.3f, 0.55f, 0.15f});
    } else if (name == "cherry") {
        // Both stems meet at the same upper point, and both go in before the cherries, which cover
        // their lower ends.
        Stem(L, {-0.32f, -0.05f}, {0.12f, 0.8f}, 0.04f, {0.4f, 0.5f, 0.15f});
        Stem(L, {0.32f, -0.15f}, {0.12f, 0.8f}, 0.04f, {0.4f, 0.5f, 0.15f});
        // Each cherry passes its own highlight centre, because the default one lies about 0.63
        // from this circle's centre, beyond its radius of 0.42.
        Body(L, [](V p) { return Sdf::Circle(p, {-0.36f, -0.38f}, 0.42f); }, c, {-0.5f, -0.22f});
        Body(L, [](V p) { return Sdf::Circle(p, {0.36f, -0.48f}, 0.42f); }, c, {0.22f, -0.32f});
        Leaf(L, {0.12f, 0.8f}, {0.7f, 0.6f}, 0.26f);
    } else if (name == "grape") {
        Stem(L, {0, 0.45f}, {0.05f, 0.9f}, 0.05f);
        const V berries[] = {{-0.54f, 0.3f}, {-0.18f, 0.34f}, {0.18f, 0.34f}, {0.54f, 0.3f}, {-0.36f, -0.04f},
                             {0, -0.02f},    {0.36f, -0.04f}, {-0.18f, -0.38f}, {0.18f, -0.38f}, {0, -0.7f}};
        // Each berry is a full body of its own, so its outline separates it from its neighbours.
        // Centres in a row are about 0.36 apart, less than the 0.42 diameter, so later berries
        // overlap earlier ones and the list order matters.
        for (V b : berries) Body(L, [b](V p) { return Sdf::Circle(p, b, 0.21f); }, c, b + V{-0.08f, 0.08f});
        Leaf(L, {0.05f, 0.72f}, {0.6f, 0.82f}, 0.3f);
    } else if (name == "kiwi") {
        // A cut face built from nested discs, largest first: dark outline, skin in the kind's
        // colour, flesh and pale core. The skin shows only as the ring between radius 0.72 and
        // 0.84.
        L.push_back(SpriteLayer::Fill([](V p) { return Sdf::Circle(p, {}, 0.9f); }, Darker(c, 0.4f)));
        L.push_back(SpriteLayer::Fill([](V p) { return Sdf::Circle(p, {}, 0.84f); }, c));
        L.push_back(SpriteLayer::Gradient([](V p) { return Sdf::Circle(p, {}, 0.72f); }, {0.65f, 0.88f, 0.3f}, {0.45f, 0.72f, 0.15f}));
        L.push_back(SpriteLayer::Fill([](V p) { return Sdf::Ellipse(p, {}, {0.24f, 0.18f}); }, {0.97f, 0.95f, 0.78f}));
        Shape seeds = [](V p) {
            float d = 1e9f;
            for (int i = 0; i < 18; ++i) {
                float a = 2 * Mathf::PI * static_cast<float>(i) / 18.0f;
                // The 18 seeds stand 20 degrees apart and alternate between two radii, each one
                // turned according to its angle.
                float r = i % 2 ? 0.36f : 0.44f;
                V s{std::cos(a) * r, std::sin(a) * r};
                d = Sdf::Union(d, Sdf::Ellipse(Sdf::Rotate(p, s, -a * Mathf::Rad2Deg), s, {0.06f, 0.028f}));
            }
            return d;
        };
        L.push_back(SpriteLayer::Fill(seeds, {0.1f, 0.08f, 0.05f}));
    } else if (name == "watermelon") {
        // A slice: green rind, pale band, red flesh with seeds.
        auto slice = [](float r) {
            // Half a disc: the circle around (0, 0.3) cut off above y 0.3. The layers share this
            // centre and cut, so smaller radii leave curved bands below (rind 0.1 wide, pale band
            // 0.08) while the flesh still reaches the flat top.
            return [r](V p) { return Sdf::Intersect(Sdf::Circle(p, {0, 0.3f}, r), p.y - 0.3f); };
        };
        L.push_back(SpriteLayer::Fill(Grow(slice(0.9f), 0.05f), {0.1f, 0.3f, 0.1f}));
        L.push_back(SpriteLayer::Fill(slice(0.9f), c));
        L.push_back(SpriteLayer::Fill(slice(0.8f), {0.85f, 0.95f, 0.7f}));
        L.push_back(SpriteLayer::Gradient(slice(0.72f), {1, 0.35f, 0.4f}, {0.9f, 0.2f, 0.3f}));
        Shape seeds = [](V p) {
            float d = 1e9f;
            const V at[] = {{-0.4f, 0.1f}, {0, 0.05f}, {0.4f, 0.1f}, {-0.2f, -0.2f}, {0.2f, -0.2f}};
            for (V s : at) d = Sdf::Union(d, Sdf::Ellipse(p, s, {0.04f, 0.07f}));
            return d;
        };
        L.push_back(SpriteLayer::Fill(seeds, {0.12f, 0.08f, 0.06f}));
    } else if (name == "blueberry") {
        Body(L, [](V p) { return Sdf::Circle(p, {0, -0.05f}, 0.8f); }, c);
        // The crown is a small five-pointed star on the upper part of the berry, drawn without an
        // outline.
        auto pts = Sdf::StarPoints({0, 0.45f}, 5, 0.22f, 0.1f);
        Shape crown = [pts](V p) { return Sdf::Polygon(p, pts); };
        L.push_back(SpriteLayer::Fill(crown, Darker(c, 0.5f)));
    }
    // A name without a branch gives an empty list. Every kind in Fruits() has one, and a new fruit
    // needs its own here.
    return L;
}

std::vector<SpriteLayer> PrimitiveLayers(std::string_view name, Color c) {
    std::vector<SpriteLayer> L;
    Color dark = Darker(c, 0.55f);
    if (name == "cube") {
        const float s = 0.8f;
        // The cube seen corner-on: six outer corners form a hexagon and mid is where the three
        // visible faces meet. 0.87 is about the cosine of 30 degrees, so left lies at (-0.70,
        // 0.40).
        V top{0, s}, left{-s * 0.87f, s * 0.5f}, right{s * 0.87f, s * 0.5f}, mid{0, 0}, bl{-s * 0.87f, -s * 0.5f},
            br{s * 0.87f, -s * 0.5f}, bottom{0, -s};
        Shape all = [=](V p) { return Sdf::Polygon(p, {top, right, br, bottom, bl, left}); };
        L.push_back(SpriteLayer::Fill(Grow(all, 0.06f), dark));
        // Light top, plain left and dark right faces give the depth, so the shared body shading
        // isn't used.
        L.push_back(SpriteLayer::Fill([=](V p) { return Sdf::Polygon(p, {top, right, mid, left}); }, Lighter(c, 0.3f)));
        L.push_back(SpriteLayer::Fill([=](V p) { return Sdf::Polygon(p, {left, mid, bottom, bl}); }, c));
        L.push_back(SpriteLayer::Fill([=](V p) { return Sdf::Polygon(p, {mid, right, br, bottom}); }, Darker(c, 0.25f)));
    } else if (name == "sphere") {
        Body(L, [](V p) { return Sdf::Circle(p, {}, 0.82f); }, c);
    } else if (name == "cylinder") {
        // The side includes the rounded bottom, but the cap stays separate so it can be painted
        // lighter on top. The outline is grown from their union, which keeps a dark line from
        // appearing between them.
        Shape side = [](V p) { return Sdf::Union(Sdf::Box(p, {0, 0}, {0.6f, 0.55f}), Sdf::Ellipse(p, {0, -0.55f}, {0.6f, 0.22f})); };
        Shape topCap = [](V p) { return Sdf::Ellipse(p, {0, 0.55f}, {0.6f, 0.22f}); };
        L.push_back(SpriteLayer::Fill(Grow([side, topCap](V p) { return Sdf::Union(side(p), topCap(p)); }, 0.06f), dark));
        L.push_back(SpriteLayer::Gradient(side, c, Darker(c, 0.25f)));
        L.push_back(SpriteLayer::Fill(topCap, Lighter(c, 0.35f)));
    } else if (name == "cone") {
        Shape body = [](V p) {
            // The ellipse is centred on the triangle's base and as wide as it, which turns the
            // straight bottom into a curve.
            return Sdf::Union(Sdf::Polygon(p, {{0, 0.85f}, {0.65f, -0.55f}, {-0.65f, -0.55f}}), Sdf::Ellipse(p, {0, -0.55f}, {0.65f, 0.22f}));
        };
        Body(L, body, c, {-0.2f, 0.0f});
    } else if (name == "torus") {
        // Only a band along the ellipse's edge is filled, leaving the hole open. The highlight is
        // moved out to lie on that band.
        Shape ring = [](V p) { return Sdf::Outline(Sdf::Ellipse(p, {}, {0.62f, 0.5f}), 0.36f); };
        Body(L, ring, c, {-0.45f, 0.3f});
    } else if (name == "capsule") {
        // An upright segment tilted by 35 degrees; its ends reach 0.45 + 0.38 = 0.83 from the
        // centre.
        Shape pill = [](V p) { return Sdf::Segment(Sdf::Rotate(p, {}, 35), {0, -0.45f}, {0, 0.45f}, 0.38f); };
        Body(L, pill, c, {-0.3f, 0.3f});
    }
    return L;
}
}  // namespace

SpriteData BuildFruitIcon(std::string_view name, int size) {
    SpriteData s;
    // The lookup guards the drawing and supplies the colour; for an unknown name the sprite is
    // returned with its image untouched.
    if (const BallKind* kind = FindFruit(name)) s.image = SpriteRaster::Render(size, size, FruitLayers(name, kind->color));
    return s;
}

SpriteData BuildPrimitiveIcon(std::string_view name, int size) {
    SpriteData s;
    if (const BallKind* kind = FindPrimitive(name))
        s.image = SpriteRaster::Render(size, size, PrimitiveLayers(name, kind->color));
    return s;
}

}  // namespace BallKinds
