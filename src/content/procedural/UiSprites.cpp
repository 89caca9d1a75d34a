/*
 * Draws the interface's icons and stretchable panels from signed distance functions. Build looks
 * up a name, assembles layers from back to front and has SpriteRaster turn them into pixels. Icons
 * of a single shape come from MonoShape and are painted white, while coloured ones have layer
 * builders of their own. Coordinates run from -1 to 1 on a square sprite with y up. The shapes are
 * closures that hold their data by value, so they stay valid after the function that made them
 * returns.
 */
#include "content/procedural/UiSprites.h"

#include <cmath>

#include "common/Mathf.h"

namespace UiSprites {
namespace {
using Sdf::Shape;
using V = Vec2;

const Color kGoldTop{1, 0.9f, 0.4f}, kGoldBottom{1, 0.62f, 0.1f};
const Color kWoodTop{0.72f, 0.45f, 0.2f}, kWoodBottom{0.5f, 0.28f, 0.1f};
const Color kOutline{0.25f, 0.13f, 0.05f};

Shape Grow(Shape s, float by) {
    return [s = std::move(s), by](V p) { return s(p) - by; };
}

// Stopping at 0.94 leaves a margin of 0.06 in which the soft edge can fade before the image ends.
Shape Panel() { return [](V p) { return Sdf::Box(p, {}, {0.94f, 0.94f}, 0.5f); }; }
Shape Circle() { return [](V p) { return Sdf::Circle(p, {}, 0.94f); }; }
Shape Check() {
    return [](V p) { return Sdf::Union(Sdf::Segment(p, {-0.6f, 0.02f}, {-0.18f, -0.42f}, 0.15f),
                                       Sdf::Segment(p, {-0.18f, -0.42f}, {0.62f, 0.5f}, 0.15f)); };
}
Shape Arrow() {
    return [](V p) {
        return Sdf::Union(Sdf::Box(p, {-0.3f, 0}, {0.5f, 0.16f}, 0.06f),
                          Sdf::Polygon(p, {{0.05f, 0.6f}, {0.85f, 0}, {0.05f, -0.6f}}) - 0.05f);
    };
}
Shape Close() {
    return [](V p) { return Sdf::Union(Sdf::Segment(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.16f),
                                       Sdf::Segment(p, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.16f)); };
}
Shape Play() { return [](V p) { return Sdf::Polygon(p, {{-0.45f, 0.7f}, {0.75f, 0}, {-0.45f, -0.7f}}) - 0.08f; }; }
Shape Lock() {
    return [](V p) {
        // The term -(p.y - 0.1) is negative above y = 0.1, so intersecting with it keeps the upper
        // part of the ring.
        float shackle = Sdf::Intersect(Sdf::Outline(Sdf::Circle(p, {0, 0.2f}, 0.4f), 0.16f), -(p.y - 0.1f));
        shackle = Sdf::Union(shackle, Sdf::Intersect(Sdf::Outline(Sdf::Box(p, {0, 0}, {0.4f, 0.3f}), 0.16f),
                                                      Sdf::Box(p, {0, 0.15f}, {0.5f, 0.1f})));
        float body = Sdf::Box(p, {0, -0.33f}, {0.62f, 0.5f}, 0.14f);
        float hole = Sdf::Union(Sdf::Circle(p, {0, -0.25f}, 0.12f), Sdf::Box(p, {0, -0.45f}, {0.05f, 0.16f}));
        // The keyhole is cut from the body alone and stays transparent, so whatever lies behind
        // the icon shows through.
        return Sdf::Union(shackle, Sdf::Subtract(body, hole));
    };
}
Shape Gear() {
    return [](V p) {
        float d = Sdf::Circle(p, {}, 0.62f);
        for (int i = 0; i < 8; ++i) {
            // Turning the sample point by -45 * i degrees has the effect of turning the tooth by
            // +45 * i, so one upright box serves for all eight. It starts at y = 0.52, inside the
            // disc of radius 0.62, which joins tooth and disc.
            V q = Sdf::Rotate(p, {}, -45.0f * static_cast<float>(i));
            d = Sdf::Union(d, Sdf::Box(q, {0, 0.72f}, {0.15f, 0.2f}, 0.05f));
        }
        return Sdf::Subtract(d, Sdf::Circle(p, {}, 0.26f));
    };
}
// Shared by both sound icons. It ends near x = -0.07, leaving the right side free for the waves or
// the cross.
float Speaker(V p) {
    return Sdf::Union(Sdf::Box(p, {-0.62f, 0}, {0.18f, 0.24f}, 0.05f),
                      Sdf::Polygon(p, {{-0.55f, 0.24f}, {-0.1f, 0.62f}, {-0.1f, -0.62f}, {-0.55f, -0.24f}}) - 0.03f);
}
Shape SoundOn() {
    return [](V p) {
        // Starts far outside everything, so the first Union simply takes the first ring.
        float waves = 1e9f;
        for (float r : {0.35f, 0.7f})
            waves = Sdf::Union(waves, Sdf::Outline(Sdf::Circle(p, {-0.15f, 0}, r), 0.13f));
        // Keep only the right-hand arcs, within a wedge of about +-50 degrees.
        float wedge = Sdf::Polygon(p, {{-0.15f, 0}, {1.2f, 1.6f}, {1.2f, -1.6f}});
        return Sdf::Union(Speaker(p), Sdf::Intersect(waves, wedge));
    };
}
Shape SoundOff() {
    return [](V p) {
        float x = Sdf::Union(Sdf::Segment(p, {0.2f, 0.3f}, {0.75f, -0.3f}, 0.11f),
                             Sdf::Segment(p, {0.2f, -0.3f}, {0.75f, 0.3f}, 0.11f));
        return Sdf::Union(Speaker(p), x);
    };
}
float Phone(V p) {
    float body = Sdf::Outline(Sdf::Box(p, {}, {0.3f, 0.56f}, 0.12f), 0.12f);
    return Sdf::Union(body, Sdf::Circle(p, {0, -0.4f}, 0.05f));
}
Shape VibrationOn() {
    return [](V p) {
        float d = Phone(p);
        // The factor mirrors one zigzag of four capsules to the left and right of the phone.
        // Neighbouring capsules share an end point, which gives round joints.
        for (float side : {-1.0f, 1.0f}) {
            V a{side * 0.55f, 0.35f}, b{side * 0.7f, 0.17f}, c{side * 0.55f, 0}, e{side * 0.7f, -0.17f}, f{side * 0.55f, -0.35f};
            d = Sdf::Union(d, Sdf::Union(Sdf::Union(Sdf::Segment(p, a, b, 0.05f), Sdf::Segment(p, b, c, 0.05f)),
                                         Sdf::Union(Sdf::Segment(p, c, e, 0.05f), Sdf::Segment(p, e, f, 0.05f))));
        }
        return d;
    };
}
Shape VibrationOff() {
    return [](V p) {
        // The gap cut below follows the same line with radius 0.2 against 0.09 here, leaving 0.11
        // clear on both sides. Move both segments together.
        float slash = Sdf::Segment(p, {-0.65f, 0.7f}, {0.65f, -0.7f}, 0.09f);
        // A gap around the slash keeps it readable over the phone outline.
        float phone = Sdf::Subtract(Phone(p), Sdf::Segment(p, {-0.65f, 0.7f}, {0.65f, -0.7f}, 0.2f));
        return Sdf::Union(phone, slash);
    };
}
// A ring open at the upper right with an arrow head at its end: restore.
Shape Restore() {
    return [](V p) {
        float ring = Sdf::Outline(Sdf::Circle(p, {}, 0.58f), 0.16f);
        // Cut a wedge out of the upper right so the ring reads as a turn.
        float gap = Sdf::Polygon(p, {{0, 0}, {1.2f, 0.35f}, {1.2f, 1.2f}, {0.35f, 1.2f}});
        float head = Sdf::Polygon(p, {{0.22f, 0.3f}, {0.78f, 0.52f}, {0.62f, -0.05f}}) - 0.03f;
        // The head is joined after the cut; subtracting the gap last would also remove the part of
        // the head that lies within the wedge.
        return Sdf::Union(Sdf::Subtract(ring, gap), head);
    };
}
// A ring with a dotted "i" inside: info.
Shape Info() {
    return [](V p) {
        float ring = Sdf::Outline(Sdf::Circle(p, {}, 0.8f), 0.13f);
        float stem = Sdf::Box(p, {0, -0.15f}, {0.09f, 0.34f}, 0.05f);
        float dot = Sdf::Circle(p, {0, 0.4f}, 0.11f);
        return Sdf::Union(ring, Sdf::Union(stem, dot));
    };
}
Shape Rays() {
    return [](V p) {
        const int count = 12;
        float sector = 2 * Mathf::PI / count;
        float a = std::atan2(p.y, p.x);
        // Finds the nearest of 12 rays, 30 degrees apart, and turns the point back to the ray
        // along x, so one wedge is measured instead of twelve. A point at 70 degrees gives k = 2
        // and lands at 10 degrees, just outside the wedge's half angle of about 9.
        float k = std::floor(a / sector + 0.5f);
        V q = Sdf::Rotate(p, {}, -k * sector * Mathf::Rad2Deg);
        float wedge = Sdf::Polygon(q, {{0, 0}, {1.4f, 0.22f}, {1.4f, -0.22f}});
        // The wedge runs on to x = 1.4; the circle trims the rays to a round end within the
        // sprite.
        return Sdf::Intersect(wedge, Sdf::Circle(p, {}, 0.98f));
    };
}

std::vector<SpriteLayer> Star() {
    // Computed once and captured, so the vertices aren't rebuilt for each sample.
    auto pts = Sdf::StarPoints({0, -0.04f}, 5, 0.95f, 0.45f);
    Shape star = [pts](V p) { return Sdf::Polygon(p, pts) - 0.03f; };
    auto inner = Sdf::StarPoints({0, -0.04f}, 5, 0.62f, 0.29f);
    // Intersecting with -(x + 0.2y) keeps the part where x + 0.2y is positive, a slightly tilted
    // right half of the smaller star.
    Shape shine = [inner](V p) { return Sdf::Intersect(Sdf::Polygon(p, inner), -(p.x + p.y * 0.2f)); };
    return {SpriteLayer::Gradient(Grow(star, 0.02f), {0.8f, 0.45f, 0.05f}, {0.7f, 0.35f, 0.0f}),
            SpriteLayer::Gradient(star, kGoldTop, kGoldBottom), SpriteLayer::Fill(shine, {1, 1, 1, 0.3f})};
}

std::vector<SpriteLayer> GemLayers() {
    // Crown and left facet reuse corners of this outline, so a moved corner must be changed there
    // as well, or the facets stick out or leave gaps.
    std::vector<V> outline = {{-0.5f, 0.6f}, {0.5f, 0.6f}, {0.92f, 0.15f}, {0, -0.85f}, {-0.92f, 0.15f}};
    Shape gem = [outline](V p) { return Sdf::Polygon(p, outline); };
    Shape crown = [](V p) { return Sdf::Polygon(p, {{-0.5f, 0.6f}, {0.5f, 0.6f}, {0.92f, 0.15f}, {-0.92f, 0.15f}}); };
    Shape table = [](V p) { return Sdf::Polygon(p, {{-0.28f, 0.6f}, {0.28f, 0.6f}, {0.42f, 0.15f}, {-0.42f, 0.15f}}); };
    Shape leftFacet = [](V p) { return Sdf::Polygon(p, {{-0.92f, 0.15f}, {-0.42f, 0.15f}, {0, -0.85f}}); };
    return {SpriteLayer::Fill(Grow(gem, 0.05f), {0.05f, 0.3f, 0.6f}),
            SpriteLayer::Gradient(gem, {0.35f, 0.85f, 1}, {0.1f, 0.5f, 0.95f}),
            SpriteLayer::Fill(crown, {0.55f, 0.92f, 1}),
            SpriteLayer::Fill(table, {0.8f, 0.97f, 1}),
            SpriteLayer::Fill(leftFacet, {0.15f, 0.45f, 0.85f, 0.8f})};
}

std::vector<SpriteLayer> KeyLayers() {
    Shape key = [](V p) {
        // The sample turns clockwise, so the key appears turned counter-clockwise: ring at the
        // lower left, teeth towards the upper right.
        V q = Sdf::Rotate(p, {}, -45);  // drawn lying along x, shown diagonally
        float head = Sdf::Subtract(Sdf::Circle(q, {-0.58f, 0}, 0.34f), Sdf::Circle(q, {-0.58f, 0}, 0.13f));
        float shaft = Sdf::Box(q, {0.28f, 0}, {0.6f, 0.09f}, 0.03f);
        float teeth = Sdf::Union(Sdf::Box(q, {0.62f, -0.16f}, {0.07f, 0.12f}), Sdf::Box(q, {0.8f, -0.2f}, {0.07f, 0.16f}));
        return Sdf::Union(head, Sdf::Union(shaft, teeth));
    };
    return {SpriteLayer::Fill(Grow(key, 0.05f), {0.55f, 0.32f, 0.02f}), SpriteLayer::Gradient(key, kGoldTop, kGoldBottom)};
}

std::vector<SpriteLayer> ChestLayers(bool open) {
    Shape body = [](V p) { return Sdf::Box(p, {0, -0.3f}, {0.85f, 0.45f}, 0.1f); };
    // The open lid spans y from 0.39 to 0.71 and clears the body, whose top is at 0.15. The closed
    // one starts at 0.01 and overlaps it. The bands below repeat these centres and half heights,
    // so change them together.
    Shape lid = open ? Shape([](V p) { return Sdf::Box(p, {0, 0.55f}, {0.82f, 0.16f}, 0.12f); })
                     : Shape([](V p) { return Sdf::Box(p, {0, 0.28f}, {0.85f, 0.27f}, 0.22f); });
    Shape bands = [open](V p) {
        float d = 1e9f;
        for (float x : {-0.5f, 0.5f}) {
            d = Sdf::Union(d, Sdf::Box(p, {x, -0.3f}, {0.09f, 0.45f}));
            d = Sdf::Union(d, open ? Sdf::Box(p, {x, 0.55f}, {0.09f, 0.16f}) : Sdf::Box(p, {x, 0.28f}, {0.09f, 0.27f}));
        }
        return d;
    };
    Shape lockPlate = [](V p) { return Sdf::Box(p, {0, 0.0f}, {0.14f, 0.17f}, 0.05f); };
    std::vector<SpriteLayer> layers;
    Shape all = [body, lid](V p) { return Sdf::Union(body(p), lid(p)); };
    layers.push_back(SpriteLayer::Fill(Grow(all, 0.06f), kOutline));
    // Pushed before the body, which then hides the glow below y = 0.15 and leaves a strip up to
    // 0.28 showing under the lid.
    if (open) {
        Shape inside = [](V p) { return Sdf::Box(p, {0, 0.16f}, {0.78f, 0.12f}, 0.06f); };
        layers.push_back(SpriteLayer::Fill(Grow(inside, 0.06f), kOutline));
        layers.push_back(SpriteLayer::Gradient(inside, {1, 0.95f, 0.6f}, {1, 0.75f, 0.2f}));
    }
    layers.push_back(SpriteLayer::Gradient(body, kWoodTop, kWoodBottom));
    layers.push_back(SpriteLayer::Gradient(lid, {0.8f, 0.52f, 0.25f}, kWoodTop));
    layers.push_back(SpriteLayer::Gradient(bands, kGoldTop, kGoldBottom));
    // The plate needs an outline of its own because it lies within the chest's silhouette, and
    // comes last to cover the bands and the seam.
    layers.push_back(SpriteLayer::Fill(Grow(lockPlate, 0.04f), kOutline));
    layers.push_back(SpriteLayer::Gradient(lockPlate, kGoldTop, kGoldBottom));
    return layers;
}

SpriteData Sliced(int width, int height, std::vector<SpriteLayer> layers, int border) {
    SpriteData s;
    s.image = SpriteRaster::Render(width, height, layers);
    for (int& b : s.border) b = border;
    return s;
}
}  // namespace

std::vector<std::string> Names() {
    return {"panel", "button", "bar",   "circle", "gem",  "star",     "check",     "arrow",        "close",         "play",
            "key",   "chest",  "chest_open", "lock", "gear", "sound_on", "sound_off", "vibration_on", "vibration_off", "rays",
            "restore", "info"};
}

// Gives an empty Shape for names without a single-shape form, such as "gem" or an unknown one.
// Callers must test it first, since calling an empty std::function throws.
Shape MonoShape(std::string_view name) {
    if (name == "panel") return Panel();
    if (name == "circle") return Circle();
    if (name == "check") return Check();
    if (name == "arrow") return Arrow();
    if (name == "close") return Close();
    if (name == "play") return Play();
    if (name == "lock") return Lock();
    if (name == "gear") return Gear();
    if (name == "sound_on") return SoundOn();
    if (name == "sound_off") return SoundOff();
    if (name == "vibration_on") return VibrationOn();
    if (name == "vibration_off") return VibrationOff();
    if (name == "rays") return Rays();
    if (name == "restore") return Restore();
    if (name == "info") return Info();
    return {};
}

SpriteData Build(std::string_view name, int size) {
    // Panel corners are a quarter of the sprite; the slice sits just inside them.
    int border = size * 5 / 16;
    // For size 64 the border is 20 pixels, while margin and corner take (0.06 + 0.5) * 32 = 17.9,
    // so stretching leaves the corners alone.
    if (name == "panel") return Sliced(size, size, {SpriteLayer::Fill(Panel(), Color::White())}, border);
    if (name == "button") {
        // The face sits 0.12 higher than the lip beneath it, so a darker edge shows along the
        // bottom, about 3.8 pixels at size 64.
        Shape face = [](V p) { return Sdf::Box(p, {0, 0.06f}, {0.94f, 0.86f}, 0.5f); };
        Shape lip = [](V p) { return Sdf::Box(p, {0, -0.06f}, {0.94f, 0.86f}, 0.5f); };
        return Sliced(size, size,
                      {SpriteLayer::Fill(lip, {0.72f, 0.72f, 0.76f}), SpriteLayer::Gradient(face, Color::White(), {0.9f, 0.9f, 0.92f})},
                      border);
    }
    if (name == "bar") {
        // The image is four times as wide as high, so x runs from -4 to 4. Margin 0.1 plus radius
        // 0.9 makes one unit, or size / 8 pixels, exactly the border that protects the round ends.
        Shape pill = [](V p) { return Sdf::Box(p, {}, {3.9f, 0.9f}, 0.9f); };
        return Sliced(size, size / 4, {SpriteLayer::Fill(pill, Color::White())}, size / 8);
    }
    SpriteData s;
    // These sprites don't stretch, so their borders stay 0. MonoShape is tried last, and a name
    // unknown there too leaves the image as default-constructed.
    if (name == "gem") s.image = SpriteRaster::Render(size, size, GemLayers());
    else if (name == "star") s.image = SpriteRaster::Render(size, size, Star());
    else if (name == "key") s.image = SpriteRaster::Render(size, size, KeyLayers());
    else if (name == "chest") s.image = SpriteRaster::Render(size, size, ChestLayers(false));
    else if (name == "chest_open") s.image = SpriteRaster::Render(size, size, ChestLayers(true));
    else if (name == "rays") s.image = SpriteRaster::Render(size, size, {{Rays(), {1, 1, 1, 0.8f}, {1, 1, 1, 0.8f}, 0.03f}});
    else if (Shape shape = MonoShape(name)) s.image = SpriteRaster::Render(size, size, {SpriteLayer::Fill(shape, Color::White())});
    return s;
}

}  // namespace UiSprites
