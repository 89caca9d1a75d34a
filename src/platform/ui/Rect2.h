#pragma once
#include <algorithm>

#include "common/Vec2.h"

// An axis-aligned rectangle given by its lower-left and upper-right corners.
// UI code uses it in canvas units (y up) or in a node's local units.
struct Rect2 {
    Vec2 min, max;

    constexpr Rect2() = default;
    constexpr Rect2(Vec2 min_, Vec2 max_) : min(min_), max(max_) {}

    constexpr float Width() const { return max.x - min.x; }
    constexpr float Height() const { return max.y - min.y; }
    constexpr Vec2 Size() const { return max - min; }
    constexpr Vec2 Center() const { return (min + max) * 0.5f; }
    // Edges count as inside, so rectangles that share an edge both take it.
    constexpr bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    constexpr bool operator==(const Rect2&) const = default;

    static Rect2 Intersect(const Rect2& a, const Rect2& b) {
        Vec2 lo{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)};
        Vec2 hi{std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)};
        // An empty intersection keeps min > max, which contains nothing.
        return {lo, hi};
    }
    // The smallest rectangle around four points (a transformed rectangle).
    static Rect2 Bounds(const Vec2 (&corners)[4]) {
        Rect2 r{corners[0], corners[0]};
        for (const Vec2& c : corners) {
            r.min = {std::min(r.min.x, c.x), std::min(r.min.y, c.y)};
            r.max = {std::max(r.max.x, c.x), std::max(r.max.y, c.y)};
        }
        return r;
    }
};
