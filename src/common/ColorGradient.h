#pragma once
#include <vector>

#include "common/Color.h"

// Maps [0, 1] to colours through colour keys and alpha keys, each sorted by
// time and blended linearly; outside the keys the end key's value holds.
struct ColorGradient {
    struct ColorKey {
        Color color;
        float time = 0;
    };
    struct AlphaKey {
        float alpha = 1;
        float time = 0;
    };

    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;

    static ColorGradient Solid(Color c) { return {{{c, 0}}, {{c.a, 0}}}; }
    static ColorGradient TwoColors(Color a, Color b) { return {{{a, 0}, {b, 1}}, {{a.a, 0}, {b.a, 1}}}; }

    Color Evaluate(float t) const;
};
