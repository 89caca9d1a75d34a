#include "customize/GlassIcon.h"

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "cocktail/CoctailSetting.h"
#include "common/Mathf.h"
#include "platform/render/Sprite.h"

namespace GlassIcon {

namespace {
using V = Vec2;

// The 3D glass's lathe profile (metres: radius, height), right half. The
// sprite maps its 0.6 m from the foot to the straw's tip onto 1.86 of the
// sprite's 2 units.
constexpr float kScale = 3.1f;
constexpr float kMidHeight = 0.3f;
constexpr float kJuiceTop = 0.42f, kJuiceBottom = 0.183f;

V ToSprite(V profile) { return {profile.x * kScale, (profile.y - kMidHeight) * kScale}; }

// The closed outline of a profile turned about the axis: right half up, left half down.
std::vector<V> Mirrored(std::initializer_list<V> rightHalf) {
    std::vector<V> out;
    for (V p : rightHalf) out.push_back(ToSprite(p));
    for (auto it = std::rbegin(rightHalf); it != std::rend(rightHalf); ++it) out.push_back(ToSprite({-it->x, it->y}));
    return out;
}

Sdf::Shape Polygon(std::vector<V> points) {
    auto shared = std::make_shared<const std::vector<V>>(std::move(points));
    return [shared](V p) { return Sdf::Polygon(p, *shared); };
}

Color Opaque(Color c) { return {c.r, c.g, c.b, 1}; }

// The layer gradient runs from the sprite's top row to its bottom row; this
// gives the juice `surface` at its top and `bottom` at its foot.
SpriteLayer Juice(Sdf::Shape shape, Color surface, Color bottom) {
    const float top = (1 - ToSprite({0, kJuiceTop}).y) / 2, foot = (1 - ToSprite({0, kJuiceBottom}).y) / 2;
    const auto at = [&](float row) { return Color::Lerp(surface, bottom, (row - top) / (foot - top)); };
    return SpriteLayer::Gradient(std::move(shape), at(0), at(1));
}

void Hex(char* out, Color c) {
    const auto byte = [](float v) { return int(Mathf::Clamp01(v) * 255 + 0.5f); };
    std::snprintf(out, 7, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
}
}  // namespace

std::string Name(const CoctailSetting& coctail) {
    char surface[7], bottom[7];
    Hex(surface, coctail.colorGradient.Evaluate(0));
    Hex(bottom, coctail.colorGradient.Evaluate(1));
    return std::string("icon/glass/") + surface + "-" + bottom;
}

SpriteData Build(const CoctailSetting& coctail, int size) {
    const Sdf::Shape outer = Polygon(Mirrored({{0.11f, 0}, {0.11f, 0.012f}, {0.02f, 0.025f}, {0.016f, 0.14f},
                                               {0.06f, 0.17f}, {0.13f, 0.26f}, {0.15f, 0.38f}, {0.145f, 0.45f}}));
    const Sdf::Shape bowl = Polygon(Mirrored({{0, 0.178f}, {0.052f, 0.185f}, {0.121f, 0.265f}, {0.141f, 0.38f},
                                              {0.137f, 0.45f}}));
    const Sdf::Shape juice = Polygon(Mirrored({{0, kJuiceBottom}, {0.05f, 0.19f}, {0.118f, 0.268f}, {0.136f, 0.38f},
                                               {0.134f, kJuiceTop}}));
    const V strawFoot = ToSprite({0.02f, 0.22f}), strawBend = ToSprite({0.07f, 0.45f}),
            strawTop = ToSprite({0.1f, 0.56f}), strawTip = ToSprite({0.16f, 0.6f});
    const Sdf::Shape straw = [=](V p) {
        return Sdf::Union(Sdf::Union(Sdf::Segment(p, strawFoot, strawBend, 0.045f), Sdf::Segment(p, strawBend, strawTop, 0.045f)),
                          Sdf::Segment(p, strawTop, strawTip, 0.045f));
    };
    const V wheel = ToSprite({-0.13f, 0.44f});
    const float wheelRadius = 0.07f * kScale;

    const Color surface = Opaque(coctail.colorGradient.Evaluate(0)), bottom = Opaque(coctail.colorGradient.Evaluate(1));
    std::vector<SpriteLayer> layers;
    // A dark rim all round, so the clear glass reads on the light buttons.
    layers.push_back(SpriteLayer::Fill([outer](V p) { return outer(p) - 0.07f; }, Color(0.16f, 0.14f, 0.3f, 0.85f)));
    layers.push_back(SpriteLayer::Fill(straw, Color(1, 0.3f, 0.4f)));
    layers.push_back(SpriteLayer::Gradient(outer, Color(0.93f, 0.97f, 1, 0.95f), Color(0.72f, 0.82f, 0.95f, 0.95f)));
    layers.push_back(SpriteLayer::Fill(bowl, Color(0.82f, 0.9f, 1, 0.9f)));
    layers.push_back(Juice(juice, surface, bottom));
    // The juice's surface, a little lighter, and a streak of light on the bowl.
    const V left = ToSprite({-0.134f, kJuiceTop}), right = ToSprite({0.134f, kJuiceTop});
    layers.push_back(SpriteLayer::Fill([=](V p) { return Sdf::Segment(p, left, right, 0.035f); },
                                       Color::Lerp(surface, Color::White(), 0.35f)));
    const V shineLow = ToSprite({-0.085f, 0.27f}), shineHigh = ToSprite({-0.115f, 0.38f});
    layers.push_back(SpriteLayer::Fill([=](V p) { return Sdf::Segment(p, shineLow, shineHigh, 0.035f); },
                                       Color(1, 1, 1, 0.7f)));
    layers.push_back(SpriteLayer::Fill([=](V p) { return Sdf::Circle(p, wheel, wheelRadius); }, Color(1, 0.55f, 0.05f)));
    layers.push_back(SpriteLayer::Fill([=](V p) { return Sdf::Circle(p, wheel, wheelRadius * 0.78f); },
                                       Color(1, 0.78f, 0.35f)));
    SpriteData s;
    s.image = SpriteRaster::Render(size, size, layers);
    return s;
}

std::string Register(const CoctailSetting& coctail) {
    std::string name = Name(coctail);
    SpriteRegistry& sprites = SpriteRegistry::Current();
    if (!sprites.Find(name)) {
        Sprite sprite;
        sprite.texture = Texture::Create(Build(coctail).image, name);
        sprites.Register(name, std::move(sprite));
    }
    return name;
}

}  // namespace GlassIcon
