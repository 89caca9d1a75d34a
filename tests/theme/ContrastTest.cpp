// Readability of every colour scheme, computed from the shipped scheme and
// fruit files, so a new or retuned scheme cannot make text, fruits or
// hazards hard to see.
//
// Measures:
// - contrast ratio: WCAG 2's (L1 + 0.05) / (L2 + 0.05) of relative luminance,
//   1:1 (same brightness) to 21:1 (black on white).
// - colour distance: CIE76 ΔE, the straight distance in CIELAB (D65); about
//   2 is just noticeable, 30 reads as a clearly different colour.
//
// A shape "stands out" from what is behind it when either its brightness
// (contrast at least 2:1) or its colour (ΔE at least 30) is clearly
// different: a lemon on a white cup differs by hue, a grey spike on a pale
// tile only by brightness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/Color.h"
#include "content/AssetsDir.h"
#include "content/ColorSchemeContent.h"
#include "content/FruitContent.h"

namespace {

constexpr double kHudTextContrast = 3.0;  // WCAG's threshold for large text
constexpr double kStandOutContrast = 2.0;
constexpr double kStandOutDistance = 30.0;
// The HUD band (level label, gem counter, the start screen's title) covers
// the top 12 % of the screen, over the sky gradient's upper end.
constexpr double kHudBandHeight = 0.12;

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double Luminance(Color c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

double ContrastRatio(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Lab {
    double l, a, b;
};

Lab ToLab(Color c) {
    const double r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE(Color a, Color b) {
    const Lab p = ToLab(a), q = ToLab(b);
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

bool StandsOut(Color shape, Color behind) {
    return ContrastRatio(shape, behind) >= kStandOutContrast || DeltaE(shape, behind) >= kStandOutDistance;
}

// The sky at screen height `y` (0 bottom, 1 top), as the background shader
// blends it.
Color SkyAt(const ColorScheme& s, double y) {
    const double t = y * y * (3 - 2 * y) * 0.35 + y * 0.65;
    return Color::Lerp(s.bgBottom, s.bgTop, float(t));
}

std::vector<ColorSchemeEntryContent> Schemes() {
    ColorSchemeContent content;
    std::string error;
    EXPECT_TRUE(ColorSchemeContentLoader::Load(ColorSchemeContentLoader::Path(DefaultAssetsDir()), content, error))
        << error;
    return content.colorSchemes;
}

std::vector<FruitKindContent> Kinds() {
    FruitContent content;
    std::string error;
    EXPECT_TRUE(FruitContentLoader::Load(FruitContentLoader::Path(DefaultAssetsDir()), content, error)) << error;
    return content.balls;
}

TEST(Contrast, HudTextReadsOverTheSkyOfEveryScheme) {
    for (const auto& scheme : Schemes()) {
        double worst = 21;
        for (int i = 0; i <= 12; ++i)
            worst = std::min(worst, ContrastRatio(Color::White(), SkyAt(scheme.values, 1 - kHudBandHeight * i / 12)));
        EXPECT_GE(worst, kHudTextContrast) << scheme.name << ": white HUD text over the sky";
    }
}

TEST(Contrast, EveryBallKindStandsOutFromTheCupsOfEveryScheme) {
    const std::vector<FruitKindContent> kinds = Kinds();
    ASSERT_FALSE(kinds.empty());
    for (const auto& scheme : Schemes()) {
        const struct {
            const char* side;
            Color color;
        } cupSides[] = {{"cupMain", scheme.values.cupMain}, {"cupShadow", scheme.values.cupShadow}};
        for (const auto& kind : kinds)
            for (const auto& cup : cupSides)
                EXPECT_TRUE(StandsOut(kind.barColor, cup.color))
                    << scheme.name << ": " << kind.name << " in " << cup.side << ": contrast "
                    << ContrastRatio(kind.barColor, cup.color) << ", ΔE " << DeltaE(kind.barColor, cup.color);
    }
}

TEST(Contrast, HazardsStandOutFromTheTilesOfEveryScheme) {
    for (const auto& scheme : Schemes()) {
        const ColorScheme& s = scheme.values;
        const struct {
            const char* hazard;
            Color color;
        } hazards[] = {{"spikes (shMain)", s.shMain}, {"bars, walls, blocks, gates (smMain)", s.smMain}};
        const struct {
            const char* side;
            Color color;
        } tileSides[] = {{"tMain", s.tMain}, {"tShadow", s.tShadow}};
        for (const auto& hazard : hazards)
            for (const auto& tile : tileSides)
                EXPECT_TRUE(StandsOut(hazard.color, tile.color))
                    << scheme.name << ": " << hazard.hazard << " on " << tile.side << ": contrast "
                    << ContrastRatio(hazard.color, tile.color) << ", ΔE " << DeltaE(hazard.color, tile.color);
    }
}

}  // namespace
